// Tells a picture drawn at twice the density from one merely doubled.
#pragma once

#include <QImage>
#include <QRect>

namespace pokorin::testing {

// The 2 x 2 blocks of `image` (at even positions) within `area` whose four
// pixels are not alike; none in a picture doubled in whole pixels.
inline int MixedBlocks(const QImage& image, const QRect& area) {
  int mixed = 0;
  for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
    for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
      const QRgb corner = image.pixel(x, y);
      mixed += image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
               image.pixel(x + 1, y + 1) != corner;
    }
  }
  return mixed;
}

}  // namespace pokorin::testing
