// Small readers of picture pixels shared by the picture tests.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <set>

namespace pokorin::pictures::test_pixels {

inline QRgb Opaque(int r, int g, int b) { return qRgba(r, g, b, 255); }

// The colours found inside `area` of `image`.
inline std::set<QRgb> ColoursIn(const QImage& image, const QRect& area) {
  std::set<QRgb> found;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) found.insert(image.pixel(x, y));
  return found;
}

inline bool Transparent(QRgb pixel) { return qAlpha(pixel) == 0; }

}  // namespace pokorin::pictures::test_pixels
