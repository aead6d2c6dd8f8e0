#include "ui/pictures/block_tile.h"

#include <QColor>

#include "core/cell_code.h"

namespace pokorin::pictures {

namespace {

const QColor kPink(223, 191, 191);
const QColor kSlate(63, 95, 127);
const QColor kDarkFace(128, 0, 128);

// The direction whose refusal darkens the face that holds (x, y), or 0 for
// the border and the two diagonals.
int FaceAt(int x, int y) {
  const int last = kTileSize - 1;
  if (x == 0 || y == 0 || x == last || y == last) return 0;
  if (x == y || x + y == last) return 0;
  if (y < x && y < last - x) return Down;   // top face
  if (y > x && y > last - x) return Up;     // bottom face
  if (x < y && x < last - y) return Right;  // left face
  return Left;                              // right face
}

}  // namespace

void DrawBlockTile(QImage& into, int left, int top, int mask) {
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) {
      const int face = FaceAt(x, y);
      const QColor colour = face == 0 ? kSlate : (mask & face) ? kDarkFace : kPink;
      into.setPixelColor(left + x, top + y, colour);
    }
}

}  // namespace pokorin::pictures
