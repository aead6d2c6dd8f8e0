/*
 * A signal only sets the quit flag and writes a byte to a pipe; the event loop, watching the
 * pipe's other end, then runs the platform's quit handler as ordinary code.
 */
#include "desktop/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

#include "desktop/qt_platform.h"

namespace pokorin {

namespace {

int wake_pipe[2] = {-1, -1};

extern "C" void OnQuitSignal(int) {
  // Only what is safe in a signal handler: a flag and a byte down the pipe.
  QtPlatform::RequestQuit();
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(wake_pipe[1], &byte, 1);
}

}  // namespace

void InstallQuitSignals(QtPlatform& platform) {
  // Non-blocking at both ends: the signal handler never stalls on a full pipe, and the read loop
  // below stops once the pipe is empty.
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(wake_pipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [&platform] {
    char bytes[16];
    while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
    platform.HonourQuitRequest();
  });
  // Installed last, so no signal reaches the handler before the pipe exists.
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace pokorin
