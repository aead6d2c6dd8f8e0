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
#include <cstdio>

#include "tests/desktop/x11_display.h"

extern char** environ;

namespace {

constexpr QSize kWindowSize(500, 400);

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
  if (!pokorin::AllBlack(display.Grab(area))) {
    std::fprintf(stderr, "first_frame: the middle of the screen is not empty before the start\n");
    return 2;
  }
  const Child child(argv + 3);
  if (!child.Started()) {
    std::fprintf(stderr, "first_frame: cannot start %s\n", argv[3]);
    return 2;
  }
  // Read as fast as the server answers.
  const auto shown = display.WaitFor(
      area, [](const QImage& now) { return !now.isNull() && !pokorin::AllBlack(now); }, 20.0, 0.0002);
  if (!shown) {
    std::fprintf(stderr, "first_frame: the window never showed\n");
    return 2;
  }
  const QImage& first = shown->picture;
  // The music starts and the game waits for the start button: the title
  // screen stands still from its first frame on.
  const QImage settled = display.WaitStill(area, 0.5, 10.0);
  if (settled.isNull()) {
    std::fprintf(stderr, "first_frame: the window never stood still\n");
    return 1;
  }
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
