/*
 * Builds pictures one pixel at a time, with zero alpha as the only test for background; a partly
 * transparent pixel counts as figure. Edged and Tinted return a changed copy, while Stamp and
 * Bevel write into the image they are given.
 */
#include "ui/pictures/art.h"

namespace pokorin::pictures {

QImage FromXpm(const char* const xpm[]) {
  // An XPM with few colours loads as a palette image, where setPixel expects an index; ARGB32 lets
  // the other tools write colours directly.
  return QImage(xpm).convertToFormat(QImage::Format_ARGB32);
}

QImage Canvas(int width, int height, QColor fill) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(fill);
  return image;
}

void Stamp(QImage& into, const QImage& piece, int left, int top) {
  for (int y = 0; y < piece.height(); ++y)
    for (int x = 0; x < piece.width(); ++x) {
      const QRgb pixel = piece.pixel(x, y);
      // Skipping positions outside `into` lets a piece hang over any edge, even with a negative
      // left or top.
      if (qAlpha(pixel) == 0 || !into.valid(left + x, top + y)) continue;
      into.setPixel(left + x, top + y, pixel);
    }
}

QImage Edged(const QImage& figure, QColor edge, int rings) {
  QImage out = figure;
  for (int ring = 0; ring < rings; ++ring) {
    // Neighbours are read from this snapshot; reading `out` would let pixels just edged spread the
    // ring further within the same pass.
    const QImage before = out;
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) {
        if (qAlpha(before.pixel(x, y)) != 0) continue;
        bool touches = false;
        for (int dy = -1; dy <= 1 && !touches; ++dy)
          for (int dx = -1; dx <= 1 && !touches; ++dx)
            touches = before.valid(x + dx, y + dy) && qAlpha(before.pixel(x + dx, y + dy)) != 0;
        if (touches) out.setPixelColor(x, y, edge);
      }
  }
  return out;
}

QImage Tinted(const QImage& figure, QColor colour) {
  QImage out = figure;
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x)
      if (qAlpha(out.pixel(x, y)) != 0) out.setPixelColor(x, y, colour);
  return out;
}

void Bevel(QImage& into, const QRect& box, int width, QColor light, QColor dark) {
  for (int d = 0; d < width; ++d) {
    // Each pass moves in one pixel: a box spanning 0 to 9 is framed at 0 and 9, then at 1 and 8.
    const int left = box.left() + d, top = box.top() + d;
    const int right = box.right() - d, bottom = box.bottom() - d;
    // Light first, so that dark takes the two corners where the sides meet.
    for (int x = left; x <= right; ++x) into.setPixelColor(x, top, light);
    for (int y = top; y <= bottom; ++y) into.setPixelColor(left, y, light);
    for (int x = left; x <= right; ++x) into.setPixelColor(x, bottom, dark);
    for (int y = top; y <= bottom; ++y) into.setPixelColor(right, y, dark);
  }
}

}  // namespace pokorin::pictures
