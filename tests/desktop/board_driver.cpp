// Plays the game on an X server's screen as a player would, with real key
// presses (through the server's XTEST, as xdotool makes them) and the board
// read back off the screen.
//
//   board_driver wait LEFT TOP ROWS_FILE SECONDS SHOT.png
//     waits until the board shows the 10 rows of ROWS_FILE (cell codes, any
//     block as 10) and saves the screen to SHOT.png either way
//   board_driver play LEFT TOP MOVES
//     makes each move of MOVES (letters U D L R): taps the arrow, watches the
//     board until the player has stepped, and checks that it went one cell
//     that way; a tap the game did not take as a step is tapped again
//   board_driver hold LEFT TOP KEY MS...
//     holds KEY (R for the Right arrow, T for Tab) for each number of
//     milliseconds in turn and prints, one line each, "KEY MS COUNT": the
//     cells the player stepped right (Space then puts it back at the start),
//     or how often the hint strip switched between ON and OFF
//
// The window's top-left corner is at (LEFT, TOP) of the screen.
#include <QImage>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "tests/desktop/x11_display.h"
#include "ui/pictures/pictures.h"

namespace pokorin {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kColumns = 12;
constexpr int kRows = 10;
constexpr int kTile = 24;
constexpr QPoint kBoardInWindow(106, 45);
constexpr int kUnknown = -1;
constexpr int kPlayer = 6;
constexpr int kAnyBlock = 10;

// A tap the tick sees held, yet let go well before the step's 100 ms pause
// ends; then time for that pause and the tick that follows it, so the next
// tap finds the game waiting for keys.
constexpr int kTapHoldMs = 60;
constexpr auto kAfterStep = 150ms;
// A step is on the screen moments after its tap; a tap not seen by then missed the
// tick (the game was pausing or showing a message) and made no step.
constexpr auto kStepShows = 3s;
constexpr int kTapsPerMove = 6;

using Cells = std::array<std::array<int, kColumns>, kRows>;

struct Board {
  Cells cells{};
  bool operator==(const Board&) const = default;

  std::string Text() const {
    std::ostringstream text;
    for (const auto& row : cells) {
      for (int x = 0; x < kColumns; ++x) text << (x ? " " : "") << (row[x] == kUnknown ? "?" : std::to_string(row[x]));
      text << '\n';
    }
    return text.str();
  }

  // The player's cell as (column, row) from 1, when exactly one is shown.
  std::optional<QPoint> Player() const {
    std::optional<QPoint> found;
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kColumns; ++x) {
        if (cells[y][x] != kPlayer) continue;
        if (found) return std::nullopt;
        found = QPoint(x + 1, y + 1);
      }
    }
    return found;
  }
};

bool SameTile(const QImage& shot, int sx, int sy, const QImage& sheet, int tx, int ty) {
  for (int y = 0; y < kTile; ++y) {
    const auto* shot_line = reinterpret_cast<const QRgb*>(shot.constScanLine(sy + y)) + sx;
    const auto* sheet_line = reinterpret_cast<const QRgb*>(sheet.constScanLine(ty + y)) + tx;
    for (int x = 0; x < kTile; ++x) {
      if ((shot_line[x] | 0xff000000u) != (sheet_line[x] | 0xff000000u)) return false;
    }
  }
  return true;
}

class ScreenBoard {
 public:
  ScreenBoard(const X11Display& screen, QPoint window)
      : screen_(screen),
        area_(window + kBoardInWindow, QSize(kColumns * kTile, kRows * kTile)),
        sheet_(pictures::TileSheet().convertToFormat(QImage::Format_RGB32)) {}

  QImage Shot() const { return screen_.Grab(QRect(QPoint(0, 0), screen_.Size())); }

  Board Read() const {
    Board board;
    const QImage shot = screen_.Grab(area_);
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kColumns; ++x) board.cells[y][x] = shot.isNull() ? kUnknown : Cell(shot, x, y);
    }
    return board;
  }

  // Reads until two reads a little apart agree, so no frame of a drawing in
  // progress is taken for the board.
  Board ReadSettled() const {
    Board last = Read();
    for (int i = 0; i < 50; ++i) {
      std::this_thread::sleep_for(30ms);
      const Board now = Read();
      if (now == last) return now;
      last = now;
    }
    return last;
  }

 private:
  int Cell(const QImage& shot, int x, int y) const {
    for (int code = 0; code < 10; ++code) {
      if (SameTile(shot, x * kTile, y * kTile, sheet_, code * kTile, 0)) return code;
    }
    for (int ty = kTile; ty < sheet_.height(); ty += kTile) {
      for (int tx = 0; tx < sheet_.width(); tx += kTile) {
        if (SameTile(shot, x * kTile, y * kTile, sheet_, tx, ty)) return kAnyBlock;
      }
    }
    return kUnknown;
  }

  const X11Display& screen_;
  QRect area_;
  QImage sheet_;
};

std::optional<Board> ParseRows(const char* path) {
  std::ifstream in(path);
  Board board;
  for (auto& row : board.cells) {
    for (int& cell : row) {
      if (!(in >> cell)) return std::nullopt;
      if (cell >= kAnyBlock) cell = kAnyBlock;
    }
  }
  return board;
}

int Wait(const ScreenBoard& screen, const char* rows_file, double seconds, const char* shot_file) {
  const auto expected = ParseRows(rows_file);
  if (!expected) {
    std::fprintf(stderr, "board_driver: %s does not hold 10 rows of 12 cells\n", rows_file);
    return 2;
  }
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  Board seen = screen.Read();
  while (!(seen == *expected) && Clock::now() < until) {
    std::this_thread::sleep_for(50ms);
    seen = screen.Read();
  }
  screen.Shot().save(QString::fromLocal8Bit(shot_file));
  if (seen == *expected) return 0;
  std::fprintf(stderr, "board_driver: after %.0f s the board shows\n%sand not\n%s", seconds, seen.Text().c_str(),
               expected->Text().c_str());
  return 1;
}

struct Move {
  const char* name;
  std::uint32_t keysym;
  QPoint step;
};

std::optional<Move> MoveOf(char letter) {
  switch (letter) {
    case 'U': return Move{"Up", 0xff52, {0, -1}};
    case 'D': return Move{"Down", 0xff54, {0, 1}};
    case 'L': return Move{"Left", 0xff51, {-1, 0}};
    case 'R': return Move{"Right", 0xff53, {1, 0}};
    default: return std::nullopt;
  }
}

// Taps until the board changes; the changed board, or nothing if no tap took.
std::optional<Board> TapUntilStep(X11Display& display, const ScreenBoard& screen, const Board& before,
                                  std::uint32_t keysym, int& taps) {
  for (int tap = 0; tap < kTapsPerMove; ++tap) {
    ++taps;
    if (!display.TapKey(keysym, kTapHoldMs)) {
      std::fprintf(stderr, "board_driver: the X server takes no key presses (no XTEST?)\n");
      return std::nullopt;
    }
    const auto until = Clock::now() + kStepShows;
    while (Clock::now() < until) {
      if (!(screen.Read() == before)) return screen.ReadSettled();
      std::this_thread::sleep_for(10ms);
    }
  }
  return std::nullopt;
}

int Play(X11Display& display, const ScreenBoard& screen, const std::string& moves) {
  Board board = screen.ReadSettled();
  int taps = 0;
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const auto move = MoveOf(moves[i]);
    const auto player = board.Player();
    if (!move || !player) {
      std::fprintf(stderr, "board_driver: move %zu (%c): %s\n%s", i + 1, moves[i],
                   move ? "no one player on the board" : "not a move", board.Text().c_str());
      return 1;
    }
    const auto after = TapUntilStep(display, screen, board, move->keysym, taps);
    if (!after) {
      std::fprintf(stderr, "board_driver: move %zu (%s): the player never stepped\n%s", i + 1, move->name,
                   board.Text().c_str());
      return 1;
    }
    const QPoint expected = *player + move->step;
    if (after->Player() != expected) {
      std::fprintf(stderr, "board_driver: move %zu (%s) from (%d, %d) did not end at (%d, %d)\n%s", i + 1,
                   move->name, player->x(), player->y(), expected.x(), expected.y(), after->Text().c_str());
      return 1;
    }
    board = *after;
    std::this_thread::sleep_for(kAfterStep);
  }
  std::printf("%zu moves made with %d taps\n", moves.size(), taps);
  return 0;
}

// Which hint strip the screen shows: 1 for ON, 0 for OFF, -1 for neither.
class HintStrip {
 public:
  HintStrip(const X11Display& screen, QPoint window)
      : screen_(screen),
        on_(pictures::HintsOnButton().convertToFormat(QImage::Format_RGB32)),
        off_(pictures::HintsOffButton().convertToFormat(QImage::Format_RGB32)),
        area_(window + QPoint(86, 295), on_.size()) {}

  int Read() const {
    const QImage shot = screen_.Grab(area_);
    if (Same(shot, on_)) return 1;
    if (Same(shot, off_)) return 0;
    return -1;
  }

 private:
  static bool Same(const QImage& shot, const QImage& picture) {
    if (shot.size() != picture.size()) return false;
    for (int y = 0; y < picture.height(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
      for (int x = 0; x < picture.width(); ++x) {
        if ((a[x] | 0xff000000u) != (b[x] | 0xff000000u)) return false;
      }
    }
    return true;
  }

  const X11Display& screen_;
  QImage on_;
  QImage off_;
  QRect area_;
};

constexpr std::uint32_t kRightKeysym = 0xff53;
constexpr std::uint32_t kTabKeysym = 0xff09;
constexpr std::uint32_t kSpaceKeysym = 0x20;
// Long enough after a release for every step or toggle it caused to show.
constexpr auto kSettle = 800ms;

// Times the hint strip switched during a hold of `hold_ms` and the settling
// after it, or -1 when the strip never showed. The hold blocks the caller
// until the key is let go, so the strip is watched from a thread of its own.
int TabToggles(X11Display& display, const HintStrip& strip, int hold_ms) {
  int shown = strip.Read();
  if (shown < 0) return -1;
  int toggles = 0;
  const auto until = Clock::now() + std::chrono::milliseconds(hold_ms) + kSettle;
  std::thread watch([&] {
    while (Clock::now() < until) {
      const int now = strip.Read();
      if (now >= 0 && now != shown) {
        ++toggles;
        shown = now;
      }
      std::this_thread::sleep_for(2ms);
    }
  });
  const bool held = display.TapKey(kTabKeysym, hold_ms);
  watch.join();
  return held ? toggles : -1;
}

// Cells the player stepped right during a hold of `hold_ms`, or -1 when the
// board shows no player; then Space takes it back to the start.
int RightSteps(X11Display& display, const ScreenBoard& screen, int hold_ms) {
  const Board start = screen.ReadSettled();
  const auto from = start.Player();
  if (!from || !display.TapKey(kRightKeysym, hold_ms)) return -1;
  std::this_thread::sleep_for(std::chrono::milliseconds(hold_ms) + kSettle);
  const auto to = screen.ReadSettled().Player();
  if (!to || to->y() != from->y()) return -1;
  for (int tap = 0; tap < kTapsPerMove && !(screen.ReadSettled() == start); ++tap) {
    display.TapKey(kSpaceKeysym, kTapHoldMs);
    std::this_thread::sleep_for(kAfterStep);
  }
  return to->x() - from->x();
}

int Hold(X11Display& display, const ScreenBoard& screen, const HintStrip& strip, char key, char** holds, int count) {
  if (key != 'R' && key != 'T') {
    std::fprintf(stderr, "board_driver: hold takes R or T, not %c\n", key);
    return 2;
  }
  for (int i = 0; i < count; ++i) {
    const int hold_ms = std::atoi(holds[i]);
    const int seen = key == 'T' ? TabToggles(display, strip, hold_ms) : RightSteps(display, screen, hold_ms);
    if (seen < 0) {
      std::fprintf(stderr, "board_driver: hold %c %d ms: nothing to watch on the screen\n", key, hold_ms);
      return 1;
    }
    std::printf("%c %d %d\n", key, hold_ms, seen);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace
}  // namespace pokorin

int main(int argc, char* argv[]) {
  using namespace pokorin;
  const std::string command = argc > 1 ? argv[1] : "";
  if (!((command == "wait" && argc == 7) || (command == "play" && argc == 5) || (command == "hold" && argc >= 6))) {
    std::fprintf(stderr,
                 "usage: %s wait LEFT TOP ROWS_FILE SECONDS SHOT.png\n"
                 "       %s play LEFT TOP MOVES\n"
                 "       %s hold LEFT TOP R|T MS...\n",
                 argv[0], argv[0], argv[0]);
    return 2;
  }
  X11Display display;
  if (!display.Connected()) {
    std::fprintf(stderr, "board_driver: cannot reach the X server\n");
    return 2;
  }
  const QPoint window(std::atoi(argv[2]), std::atoi(argv[3]));
  const ScreenBoard board(display, window);
  if (command == "wait") return Wait(board, argv[4], std::atof(argv[5]), argv[6]);
  if (command == "hold") {
    // The server holds back a connection's requests while its key is held,
    // so the strip is watched through a connection of its own.
    const X11Display watcher;
    return Hold(display, board, HintStrip(watcher, window), argv[4][0], argv + 5, argc - 5);
  }
  return Play(display, board, argv[4]);
}
