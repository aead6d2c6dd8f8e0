// Starts a program and watches the middle of the screen, where its window
// comes, from the moment it starts: the first picture of the window there is
// the first frame it showed. Once the window has stood still, its picture
// must still be that first frame: nothing of the title screen may come
// later than the window itself.
// usage: first_frame FIRST.png SETTLED.png PROGRAM [ARGS...]
// Exits 0 when they match, 1 when they differ (both pictures are kept), and
// 2 when the window never showed.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/desktop/x11_display.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr QSize kWindowSize(500, 400);

bool AllBlack(const QImage& image) {
  if (image.isNull()) return true;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] & 0xffffffu) != 0) return false;
    }
  }
  return true;
}

// Ends the program however this one ends.
class Child {
 public:
  explicit Child(char** argv) {
    if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv, environ) != 0) pid_ = 0;
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  bool Started() const { return pid_ > 0; }

 private:
  pid_t pid_ = 0;
};

// The first picture of `area` that is not all black, read as fast as the
// server answers; a null image if none comes within `seconds`.
QImage FirstPicture(const pokorin::X11Display& display, const QRect& area, double seconds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    QImage image = display.Grab(area);
    if (!AllBlack(image)) return image;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return {};
}

// The picture of `area` once it has not changed for `still` seconds.
QImage SettledPicture(const pokorin::X11Display& display, const QRect& area, double still, double seconds) {
  QImage last = display.Grab(area);
  auto since = Clock::now();
  const auto until = since + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QImage now = display.Grab(area);
    if (now != last) {
      last = now;
      since = Clock::now();
    } else if (Clock::now() - since >= std::chrono::duration<double>(still)) {
      break;
    }
  }
  return last;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s FIRST.png SETTLED.png PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const pokorin::X11Display display;
  if (!display.Connected()) {
    std::fprintf(stderr, "first_frame: cannot reach the X server\n");
    return 2;
  }
  const QSize screen = display.Size();
  const QRect area(QPoint((screen.width() - kWindowSize.width()) / 2, (screen.height() - kWindowSize.height()) / 2),
                   kWindowSize);
  if (!AllBlack(display.Grab(area))) {
    std::fprintf(stderr, "first_frame: the middle of the screen is not empty before the start\n");
    return 2;
  }
  const Child child(argv + 3);
  if (!child.Started()) {
    std::fprintf(stderr, "first_frame: cannot start %s\n", argv[3]);
    return 2;
  }
  const QImage first = FirstPicture(display, area, 20.0);
  if (first.isNull()) {
    std::fprintf(stderr, "first_frame: the window never showed\n");
    return 2;
  }
  // The music starts and the game waits for the start button: the title
  // screen stands still from its first frame on.
  const QImage settled = SettledPicture(display, area, 0.5, 10.0);
  if (first == settled) return 0;
  first.save(argv[1]);
  settled.save(argv[2]);
  int differing = 0;
  for (int y = 0; y < first.height(); ++y) {
    for (int x = 0; x < first.width(); ++x) differing += first.pixel(x, y) != settled.pixel(x, y);
  }
  std::fprintf(stderr, "first_frame: %d pixels of the first frame differ from the settled window\n", differing);
  return 1;
}
