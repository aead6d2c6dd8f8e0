// A picture surface: a kept image with a pen, a fill, a font and a text
// position, and the drawing operations every picture of the game is made of.
// Drawing goes into the kept image; Refresh puts it on screen where the
// surface is shown.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <span>
#include <string_view>

namespace pokorin {

enum class LineForm { kLine, kBox, kFilledBox };
enum class Fill { kTransparent, kSolid };

// Raster operations of BitBlt.
enum RasterOp : int {
  SRCCOPY,  // destination := source
  SRCAND,   // destination := destination AND source, per channel
};

class Surface {
 public:
  // Positions and sizes are in pixels of the picture; a surface made at a
  // device pixel ratio above 1 keeps that many image pixels to each of them,
  // so that text drawn on it is as sharp as the screen allows.
  Surface(int width, int height, qreal device_pixel_ratio = 1);
  virtual ~Surface() = default;
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  qreal DevicePixelRatio() const { return ratio_; }
  // The kept image, DevicePixelRatio() image pixels to a surface pixel.
  const QImage& Image() const;
  // The colour at the top-left corner of surface pixel (x, y).
  QColor PixelAt(int x, int y) const;

  // Changes the size; the kept image is cleared to the back colour.
  void Resize(int width, int height);
  // Clears the kept image to `colour`.
  void SetBackColor(QColor colour);
  // Replaces the kept image with a copy of `picture`, resized to it.
  void SetPicture(const QImage& picture);

  // A line 1 pixel wide, or a box with the two points as opposite corners,
  // both corners included. Clipped to the surface.
  void Line(int x1, int y1, int x2, int y2, QColor colour, LineForm form = LineForm::kLine);
  // Filled boxes, each as Line draws it with LineForm::kFilledBox, later
  // ones over earlier ones; many at once cost about as much as one.
  struct Box {
    QRect rect;  // both corners included
    QColor colour;
  };
  void FillBoxes(std::span<const Box> boxes);
  // Outlined in `colour`; filled with FillColor when FillStyle is solid.
  void Circle(int cx, int cy, int radius, QColor colour);
  // Only the glyphs are painted, top-left corner of the text at
  // (CurrentX, CurrentY), in ForeColor and Font.
  void Print(std::string_view utf8_text);
  void Print(const QString& text);

  double FontSize() const { return Font.pointSizeF(); }
  void SetFontSize(double points) { Font.setPointSizeF(points); }

  // Puts the kept image on screen at once; a hidden surface has no screen.
  virtual void Refresh() {}

  QColor ForeColor{Qt::black};
  QColor FillColor{Qt::black};
  Fill FillStyle = Fill::kTransparent;
  QFont Font;
  double CurrentX = 0;
  double CurrentY = 0;

 protected:
  // Called after every change of the kept image.
  virtual void Changed() {}

 private:
  friend void BitBlt(Surface&, int, int, int, int, const Surface&, int, int, RasterOp);
  // The kept image, made when first needed.
  QImage& Pixels();

  int width_;
  int height_;
  qreal ratio_;
  mutable QImage image_;
  QColor back_colour_{Qt::white};
};

// Copies the width x height rectangle at (sx, sy) of `source` to (x, y) of
// `destination`, combined by `rop`. Both surfaces have a device pixel ratio
// of 1, as every surface of the pixel art has.
void BitBlt(Surface& destination, int x, int y, int width, int height, const Surface& source,
            int sx, int sy, RasterOp rop);

// Surfaces keep their images at 96 dots per inch, so a font size in points
// covers the same pixels on every screen.
constexpr int kSurfaceDpi = 96;
constexpr int PixelsForPoints(double points) {
  return static_cast<int>(points * kSurfaceDpi / 72.0 + 0.5);
}

}  // namespace pokorin
