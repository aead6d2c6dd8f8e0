// Reads the board off a screenshot of the game: board_probe SHOT.png LEFT TOP
// prints the 10 rows of cell codes whose tiles the screenshot shows, with the
// window's top-left corner at (LEFT, TOP) of the screen; "?" for a cell that
// shows no tile.
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstdlib>

#include "ui/pictures/pictures.h"

namespace {

// The board picture lies at (106, 45) of the window.
constexpr int kBoardLeft = 106;
constexpr int kBoardTop = 45;

bool SameTile(const QImage& shot, int sx, int sy, const QImage& sheet, int tx, int ty) {
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      if (!shot.valid(sx + x, sy + y)) return false;
      if (shot.pixel(sx + x, sy + y) != sheet.pixel(tx + x, ty + y)) return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SHOT.png LEFT TOP\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  const QImage sheet = pokorin::pictures::TileSheet().convertToFormat(QImage::Format_RGB32);
  if (shot.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const int left = std::atoi(argv[2]) + kBoardLeft;
  const int top = std::atoi(argv[3]) + kBoardTop;
  for (int cy = 0; cy < 10; ++cy) {
    for (int cx = 0; cx < 12; ++cx) {
      int found = -1;
      for (int code = 0; code < 10 && found < 0; ++code) {
        if (SameTile(shot, left + 24 * cx, top + 24 * cy, sheet, 24 * code, 0)) found = code;
      }
      // Block tiles: any sheet cell below row 0 that matches.
      for (int ty = 24; ty < 120 && found < 0; ty += 24) {
        for (int tx = 0; tx < 240 && found < 0; tx += 24) {
          if (SameTile(shot, left + 24 * cx, top + 24 * cy, sheet, tx, ty)) found = 10;
        }
      }
      if (cx > 0) std::putchar(' ');
      if (found < 0) {
        std::putchar('?');
      } else {
        std::printf("%d", found);
      }
    }
    std::putchar('\n');
  }
  return 0;
}
