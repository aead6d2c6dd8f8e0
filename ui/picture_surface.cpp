#include "ui/picture_surface.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cstring>
#include <vector>

namespace pokorin {

namespace {

// The pixels first to last of one image row.
struct Run {
  int first;
  int last;
};

constexpr int kDotsPerMeter = static_cast<int>(kSurfaceDpi / 0.0254 + 0.5);

// Fonts are sized against the dots per inch of the picture's own pixels;
// the painter scales them by the device pixel ratio.
QImage BlankImage(int width, int height, qreal ratio, QColor colour) {
  QImage image(qRound(width * ratio), qRound(height * ratio), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.setDotsPerMeterX(kDotsPerMeter);
  image.setDotsPerMeterY(kDotsPerMeter);
  image.fill(colour);
  return image;
}

// Fills the pixels of `run` in `row` that no run of `painted` holds yet, and
// adds `run` to `painted`, which stays in order and without overlaps.
void FillUncovered(QRgb* row, Run run, QRgb pixel, std::vector<Run>& painted) {
  auto next = std::find_if(painted.begin(), painted.end(), [&](const Run& p) { return p.last >= run.first; });
  const auto first_overlap = next;
  Run merged = run;
  int x = run.first;
  for (; next != painted.end() && next->first <= run.last; ++next) {
    if (x < next->first) std::fill(row + x, row + next->first, pixel);
    x = std::max(x, next->last + 1);
    merged = {std::min(merged.first, next->first), std::max(merged.last, next->last)};
  }
  if (x <= run.last) std::fill(row + x, row + run.last + 1, pixel);
  painted.insert(painted.erase(first_overlap, next), merged);
}

}  // namespace

Surface::Surface(int width, int height, qreal device_pixel_ratio)
    : width_(width), height_(height), ratio_(device_pixel_ratio) {}

const QImage& Surface::Image() const {
  // Most surfaces are covered by a picture or a colour before anything
  // reads them, and some are not used at all before the first press: each
  // is filled with its back colour only when it is first looked at.
  if (image_.isNull()) image_ = BlankImage(width_, height_, ratio_, back_colour_);
  return image_;
}

QImage& Surface::Pixels() {
  Image();
  return image_;
}

QColor Surface::PixelAt(int x, int y) const {
  return Image().pixelColor(qFloor(x * ratio_), qFloor(y * ratio_));
}

void Surface::Resize(int width, int height) {
  width_ = width;
  height_ = height;
  image_ = QImage();
  Changed();
}

void Surface::SetBackColor(QColor colour) {
  back_colour_ = colour;
  // An image not yet made is made in this colour when first looked at.
  if (!image_.isNull()) image_.fill(colour);
  Changed();
}

void Surface::SetPicture(const QImage& picture) {
  width_ = picture.width();
  height_ = picture.height();
  // A picture already in the surfaces' format and density is shared, not
  // copied (the baked pictures are read from the program itself); the first
  // drawing on the surface makes it a copy of its own.
  image_ = picture.convertToFormat(QImage::Format_RGB32);
  if (image_.dotsPerMeterX() != kDotsPerMeter || image_.dotsPerMeterY() != kDotsPerMeter) {
    image_.setDotsPerMeterX(kDotsPerMeter);
    image_.setDotsPerMeterY(kDotsPerMeter);
  }
  ratio_ = image_.devicePixelRatio();
  Changed();
}

void Surface::Line(int x1, int y1, int x2, int y2, QColor colour, LineForm form) {
  QPainter painter(&Pixels());
  const QRect box = QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized();
  switch (form) {
    case LineForm::kLine:
      // A one-pixel pen covers the pixel right of and below each point it
      // passes; drawn through the pixels' centres, a denser image gets the
      // same pixels, each made of its image pixels.
      if (ratio_ != 1) painter.translate(0.5, 0.5);
      painter.setPen(colour);
      painter.drawLine(x1, y1, x2, y2);
      break;
    case LineForm::kBox:
      // Four one-pixel strips: whole pixels at every density, and a box two
      // pixels thin or less is all outline.
      painter.fillRect(box.left(), box.top(), box.width(), 1, colour);
      painter.fillRect(box.left(), box.bottom(), box.width(), 1, colour);
      painter.fillRect(box.left(), box.top(), 1, box.height(), colour);
      painter.fillRect(box.right(), box.top(), 1, box.height(), colour);
      break;
    case LineForm::kFilledBox:
      painter.fillRect(box, colour);
      break;
  }
  painter.end();
  Changed();
}

void Surface::FillBoxes(std::span<const Box> boxes) {
  QImage& image = Pixels();
  const qreal ratio = ratio_;
  struct Area {
    QRect rect;  // in image pixels
    QRgb pixel;
  };
  std::vector<Area> areas;
  areas.reserve(boxes.size());
  for (const Box& box : boxes) {
    const QRect rect = QRect(qFloor(box.rect.left() * ratio), qFloor(box.rect.top() * ratio),
                             qRound(box.rect.width() * ratio), qRound(box.rect.height() * ratio)) &
                       image.rect();
    if (!rect.isEmpty()) areas.push_back({rect, box.colour.rgb()});
  }
  // The boxes on each row, last first: each row looks only at its own, so
  // many thin boxes (an outline is one a row) cost no more than a few
  // large ones.
  const int height = image.height();
  std::vector<int> row_start(static_cast<std::size_t>(height) + 1, 0);
  for (const Area& area : areas) {
    for (int y = area.rect.top(); y <= area.rect.bottom(); ++y) ++row_start[static_cast<std::size_t>(y) + 1];
  }
  for (int y = 0; y < height; ++y) row_start[y + 1] += row_start[y];
  std::vector<int> on_row(static_cast<std::size_t>(row_start[height]));
  std::vector<int> filled(row_start.begin(), row_start.end() - 1);
  for (int index = static_cast<int>(areas.size()) - 1; index >= 0; --index) {
    const QRect& rect = areas[static_cast<std::size_t>(index)].rect;
    for (int y = rect.top(); y <= rect.bottom(); ++y) on_row[static_cast<std::size_t>(filled[y]++)] = index;
  }
  // Row by row from the last box to the first, so that each pixel is
  // written once, by the box that shows there, however many lie beneath.
  std::vector<Run> painted;
  for (int y = 0; y < height; ++y) {
    painted.clear();
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int at = row_start[y]; at < row_start[y + 1]; ++at) {
      const Area& area = areas[static_cast<std::size_t>(on_row[static_cast<std::size_t>(at)])];
      FillUncovered(row, {area.rect.left(), area.rect.right()}, area.pixel, painted);
    }
  }
  Changed();
}

void Surface::Circle(int cx, int cy, int radius, QColor colour) {
  QPainter painter(&Pixels());
  painter.setPen(colour);
  painter.setBrush(FillStyle == Fill::kSolid ? QBrush(FillColor) : QBrush(Qt::NoBrush));
  painter.drawEllipse(QPointF(cx, cy), radius, radius);
  painter.end();
  Changed();
}

void Surface::Print(std::string_view utf8_text) {
  Print(QString::fromUtf8(utf8_text.data(), static_cast<qsizetype>(utf8_text.size())));
}

void Surface::Print(const QString& text) {
  QImage& image = Pixels();
  QPainter painter(&image);
  painter.setFont(Font);
  painter.setPen(ForeColor);
  const QFontMetricsF metrics(Font, &image);
  painter.drawText(QPointF(CurrentX, CurrentY + metrics.ascent()), text);
  painter.end();
  Changed();
}

void BitBlt(Surface& destination, int x, int y, int width, int height, const Surface& source,
            int sx, int sy, RasterOp rop) {
  Q_ASSERT(destination.DevicePixelRatio() == 1 && source.DevicePixelRatio() == 1);
  // Clip to both images, moving the two corners together.
  const int left = std::max({0, -x, -sx});
  const int top = std::max({0, -y, -sy});
  const int right = std::min({width, destination.Width() - x, source.Width() - sx});
  const int bottom = std::min({height, destination.Height() - y, source.Height() - sy});
  if (left >= right || top >= bottom) return;
  // Both images are 32-bit RGB, so a row is a run of whole pixels and AND
  // works on every channel at once.
  QImage& target = destination.Pixels();
  const int count = right - left;
  for (int row = top; row < bottom; ++row) {
    auto* to = reinterpret_cast<QRgb*>(target.scanLine(y + row)) + x + left;
    const auto* from = reinterpret_cast<const QRgb*>(source.Image().constScanLine(sy + row)) + sx + left;
    if (rop == SRCAND) {
      for (int i = 0; i < count; ++i) to[i] &= from[i];
    } else {
      std::memmove(to, from, static_cast<std::size_t>(count) * sizeof(QRgb));
    }
  }
  destination.Changed();
}

}  // namespace pokorin
