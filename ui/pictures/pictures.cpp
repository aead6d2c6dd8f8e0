// Placeholder pictures: right sizes and the tile sheet's block faces, nothing
// more. Replaced by the real art.
#include "ui/pictures/pictures.h"

#include <QPainter>

namespace pokorin::pictures {

namespace {

QImage Filled(int w, int h, QColor colour) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(colour);
  return image;
}

struct BlockTile {
  int code;
  int x;
  int y;
};

constexpr BlockTile kBlockTiles[] = {
    {10, 0, 24},  {11, 24, 24}, {12, 24, 48}, {13, 48, 24}, {14, 24, 72}, {15, 72, 24},
    {16, 48, 48}, {17, 96, 24}, {18, 24, 96}, {19, 48, 96}, {20, 72, 48}, {21, 96, 96},
    {22, 48, 72}, {23, 96, 72}, {24, 96, 48}, {25, 120, 24},
};

void DrawBlock(QPainter& p, int left, int top, int mask) {
  const QColor pink(223, 191, 191), slate(63, 95, 127), purple(128, 0, 128);
  const QPointF c(left + 12.0, top + 12.0);
  const QPointF tl(left, top), tr(left + 24, top), br(left + 24, top + 24), bl(left, top + 24);
  const QPointF faces[4][2] = {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}};  // top right bottom left
  const int bits[4] = {1, 2, 4, 8};
  p.setPen(Qt::NoPen);
  for (int f = 0; f < 4; ++f) {
    p.setBrush((mask & bits[f]) ? purple : pink);
    const QPointF tri[3] = {faces[f][0], faces[f][1], c};
    p.drawPolygon(tri, 3);
  }
  p.setPen(slate);
  p.setBrush(Qt::NoBrush);
  p.drawRect(left, top, 23, 23);
  p.drawLine(left, top, left + 23, top + 23);
  p.drawLine(left + 23, top, left, top + 23);
}

}  // namespace

QImage TileSheet() {
  QImage sheet = Filled(240, 120, Qt::white);
  QPainter p(&sheet);
  const QColor row0[10] = {QColor(0, 128, 0),    QColor(159, 223, 127), Qt::white,
                           QColor(255, 255, 0),  QColor(0, 0, 255),     QColor(166, 202, 240),
                           QColor(255, 0, 0),    QColor(255, 191, 0),   QColor(166, 202, 240),
                           QColor(255, 255, 127)};
  for (int code = 0; code < 10; ++code) p.fillRect(24 * code, 0, 24, 24, row0[code]);
  for (const BlockTile& tile : kBlockTiles) DrawBlock(p, tile.x, tile.y, tile.code - 10);
  return sheet;
}

QImage TitlePicture() { return Filled(288, 240, QColor(159, 223, 127)); }
QImage StartButton() { return Filled(70, 70, QColor(255, 0, 0)); }
QImage QuitButton() { return Filled(30, 30, QColor(255, 127, 127)); }
QImage HintsOnButton() { return Filled(20, 55, QColor(95, 63, 191)); }
QImage HintsOffButton() { return Filled(20, 55, QColor(95, 63, 191)); }
QImage KeyPointer() { return Filled(32, 32, Qt::transparent); }
QImage EndPointer() { return Filled(32, 32, Qt::transparent); }
QImage ToOffPointer() { return Filled(32, 32, Qt::transparent); }
QImage ToOnPointer() { return Filled(32, 32, Qt::transparent); }
QImage Icon() { return Filled(32, 32, QColor(0, 255, 0)); }

}  // namespace pokorin::pictures
