#include "ui/window_shape.h"

#include <QList>
#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace pokorin {

void OutlineShape(Surface& surface, const QRegion& shape, QColor colour) {
  const int height = shape.boundingRect().bottom() + 1;
  std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(height) + 2, {INT_MAX, INT_MIN});
  for (const QRect& band : shape) {
    for (int y = band.top(); y <= band.bottom(); ++y) {
      auto& [left, right] = spans[static_cast<std::size_t>(y) + 1];
      left = std::min(left, band.left());
      right = std::max(right, band.right());
    }
  }
  std::vector<Surface::Box> edge;
  const auto run = [&edge, colour](int from, int to, int y) {
    edge.push_back({QRect(QPoint(from, y), QPoint(to, y)), colour});
  };
  for (int y = 0; y < height; ++y) {
    const auto [left, right] = spans[static_cast<std::size_t>(y) + 1];
    if (left > right) continue;
    const auto above = spans[static_cast<std::size_t>(y)];
    const auto below = spans[static_cast<std::size_t>(y) + 2];
    // Where the rows above and below reach, this row's edge is its ends.
    const int inner_left = std::max({left + 1, above.first, below.first});
    const int inner_right = std::min({right - 1, above.second, below.second});
    if (inner_left > inner_right) {
      run(left, right, y);
      continue;
    }
    run(left, inner_left - 1, y);
    run(inner_right + 1, right, y);
  }
  surface.FillBoxes(edge);
}

// Qt's own ellipse region is half a pixel off centre (a row or column on one
// side twice as long as on the other); this one is the same seen from every
// side.
QRegion EllipseByPixelCentres(int width, int height) {
  const double a = width / 2.0;
  const double b = height / 2.0;
  QList<QRect> rows;
  rows.reserve(height);
  for (int y = 0; y < height; ++y) {
    const double dy = (y + 0.5 - b) / b;
    const double half = a * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    // Pixel x is inside when its centre x + 0.5 lies within a +- half.
    const int left = static_cast<int>(std::ceil(a - 0.5 - half));
    const int right = static_cast<int>(std::floor(a - 0.5 + half));
    if (left <= right) rows.append(QRect(left, y, right - left + 1, 1));
  }
  QRegion region;
  region.setRects(rows.constData(), static_cast<int>(rows.size()));
  return region;
}

}  // namespace pokorin
