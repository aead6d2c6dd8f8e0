#include "game/qt_platform.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace pokorin {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtPlatform::QtPlatform() {
  timer1_.setTimerType(Qt::PreciseTimer);
  timer1_.setInterval(1);
  QObject::connect(&timer1_, &QTimer::timeout, [this] {
    if (timer1_handler_) timer1_handler_();
  });
}

// No key state yet: the game's keyboard reader comes with the game tick.
std::int16_t QtPlatform::GetAsyncKeyState(int) { return 0; }

void QtPlatform::Sleep(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::int64_t QtPlatform::TickCount() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void QtPlatform::SetTimer1Handler(std::function<void()> handler) {
  timer1_handler_ = std::move(handler);
}

void QtPlatform::SetTimer1Enabled(bool enabled) {
  if (enabled) {
    timer1_.start();
  } else {
    timer1_.stop();
  }
}

bool QtPlatform::Timer1Enabled() const { return timer1_.isActive(); }

void QtPlatform::DoEvents(int max_wait_ms) {
  QEventLoop loop;
  // Wakes the wait below when no event comes in time.
  QTimer::singleShot(max_wait_ms, &loop, [] {});
  loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

int QtPlatform::YesNoBox(std::string_view prompt, std::string_view title) {
  QMessageBox box(QMessageBox::NoIcon, FromUtf8(title), FromUtf8(prompt),
                  QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
}

void QtPlatform::EndProgram(int status) { std::exit(status); }

}  // namespace pokorin
