#include "core/cell_code.h"
#include "ui/pictures/art.h"
#include "ui/pictures/block_tile.h"
#include "ui/pictures/cell_art.h"
#include "ui/pictures/pictures.h"

namespace pokorin::pictures {

namespace {

struct BlockPlace {
  int code;
  int left;
  int top;
};

// Each sheet column holds one shape of dark faces and each row below the
// first turns it a quarter turn, the way a pushed block turns.
constexpr BlockPlace kBlockPlaces[] = {
    {10, 0, 24},  {11, 24, 24}, {12, 24, 48}, {13, 48, 24}, {14, 24, 72}, {15, 72, 24},
    {16, 48, 48}, {17, 96, 24}, {18, 24, 96}, {19, 48, 96}, {20, 72, 48}, {21, 96, 96},
    {22, 48, 72}, {23, 96, 72}, {24, 96, 48}, {25, 120, 24},
};

}  // namespace

QImage TileSheet() {
  QImage sheet = Canvas(10 * kTileSize, 5 * kTileSize, Qt::white);
  for (int code = Tree; code <= KeyInDoor; ++code) {
    if (code == Blank) continue;
    const int left = code * kTileSize;
    for (int y = 0; y < kTileSize; ++y)
      for (int x = 0; x < kTileSize; ++x) sheet.setPixelColor(left + x, y, kGroundGreen);
    Stamp(sheet, CellArt(code), left, 0);
  }
  for (const BlockPlace& place : kBlockPlaces)
    DrawBlockTile(sheet, place.left, place.top, place.code - FirstBlock);
  return sheet;
}

}  // namespace pokorin::pictures
