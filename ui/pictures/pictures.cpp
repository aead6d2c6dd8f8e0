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

}  // namespace

QImage TitlePicture() { return Filled(288, 240, QColor(159, 223, 127)); }
QImage StartButton() { return Filled(70, 70, QColor(255, 0, 0)); }
QImage QuitButton() { return Filled(30, 30, QColor(255, 127, 127)); }
QImage HintsOnButton() { return Filled(20, 55, QColor(95, 63, 191)); }
QImage HintsOffButton() { return Filled(20, 55, QColor(95, 63, 191)); }
QImage KeyPointer() { return Filled(32, 32, Qt::transparent); }
QImage EndPointer() { return Filled(32, 32, Qt::transparent); }
QImage ToOffPointer() { return Filled(32, 32, Qt::transparent); }
QImage ToOnPointer() { return Filled(32, 32, Qt::transparent); }

}  // namespace pokorin::pictures
