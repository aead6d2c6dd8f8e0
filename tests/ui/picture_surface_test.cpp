/*
 * Pins down, pixel by pixel, what BitBlt and the drawing calls of Surface leave in an image.
 * Table-driven tests build new surfaces for each case, draw, and compare the result with a
 * rectangle, a reference image or the same drawing done another way. Coordinates are the surface's
 * own pixels, which at a ratio of 2 cover 2 x 2 image pixels each. A surface may share the pixels
 * of a picture it is given, so the last test checks that drawing moves it to a copy.
 */
#include "ui/picture_surface.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "tests/ui/qt_printers.h"

namespace pokorin {
namespace {

QColor Rgb(int r, int g, int b) { return QColor(r, g, b); }

struct AndCase {
  QColor destination;
  QColor source;
  QColor expected;
};

TEST(BitBltTest, AndCombinesEveryChannelBitwise) {
  // In the first row red is 159 & 63 = 31: binary 10011111 and 00111111 share the low five bits.
  // White has all bits set and passes the other colour through from either side, while 128 and 63
  // have no bit in common and give 0.
  const AndCase cases[] = {
      {Rgb(159, 223, 127), Rgb(63, 159, 63), Rgb(31, 159, 63)},
      {Rgb(255, 255, 255), Rgb(63, 159, 63), Rgb(63, 159, 63)},
      {Rgb(63, 159, 63), Rgb(255, 255, 255), Rgb(63, 159, 63)},
      {Rgb(128, 0, 128), Rgb(63, 159, 63), Rgb(0, 0, 0)},
  };
  for (const AndCase& c : cases) {
    Surface destination(4, 4);
    Surface source(4, 4);
    destination.SetBackColor(c.destination);
    source.SetBackColor(c.source);
    BitBlt(destination, 0, 0, 4, 4, source, 0, 0, SRCAND);
    // (3, 3) is the far corner of the 4 x 4 block, so the transfer must have covered its full size
    // to change it.
    EXPECT_EQ(destination.PixelAt(3, 3), c.expected) << c.destination.name().toStdString() << " & " << c.source.name().toStdString();
    EXPECT_EQ(source.PixelAt(3, 3), c.source);
  }
}

struct CopyCase {
  const char* name;
  int x, y, width, height, sx, sy;
  QRect written;  // in the destination
};

// A 10 x 8 destination gets parts of a 6 x 6 source.
TEST(BitBltTest, CopiesOnlyWhatLiesOnBothSurfaces) {
  // The written sizes follow from the overlap: at x = 8 a destination 10 wide has room for two
  // columns, from sx = 3 a source 6 wide has three left, and a block 6 wide at x = -2 keeps
  // columns 0 to 3.
  const CopyCase cases[] = {
      {"inside", 2, 1, 3, 4, 1, 1, QRect(2, 1, 3, 4)},
      {"past the destination's corner", 8, 6, 6, 6, 0, 0, QRect(8, 6, 2, 2)},
      {"past the source's edge", 0, 0, 9, 2, 3, 0, QRect(0, 0, 3, 2)},
      {"before the destination's corner", -2, -3, 6, 6, 0, 0, QRect(0, 0, 4, 3)},
  };
  for (const CopyCase& c : cases) {
    Surface destination(10, 8);
    Surface source(6, 6);
    destination.SetBackColor(Qt::white);
    source.SetBackColor(Qt::red);
    BitBlt(destination, c.x, c.y, c.width, c.height, source, c.sx, c.sy, SRCCOPY);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 10; ++x) {
        const QColor expected = c.written.contains(x, y) ? QColor(Qt::red) : QColor(Qt::white);
        ASSERT_EQ(destination.PixelAt(x, y), expected) << c.name << " at " << x << ", " << y;
      }
    }
  }
}

TEST(BitBltTest, CopyTakesTheSourceRectangleAtItsOffset) {
  Surface source(4, 4);
  QImage picture(4, 4, QImage::Format_RGB32);
  for (int y = 0; y < 4; ++y) {
    // Each pixel encodes its own position, red as 10 * x and green as 10 * y, so a wrong offset or
    // swapped axes show in the colour. Destination (1, 1) comes from source (2 + 1, 1 + 1) = (3,
    // 2), hence (30, 20, 0).
    for (int x = 0; x < 4; ++x) picture.setPixelColor(x, y, Rgb(10 * x, 10 * y, 0));
  }
  source.SetPicture(picture);
  Surface destination(4, 4);
  BitBlt(destination, 0, 0, 2, 2, source, 2, 1, SRCCOPY);
  EXPECT_EQ(destination.PixelAt(0, 0), Rgb(20, 10, 0));
  EXPECT_EQ(destination.PixelAt(1, 1), Rgb(30, 20, 0));
}

struct BoxCase {
  const char* name;
  int x1, y1, x2, y2;
};

TEST(SurfaceLineTest, BoxesIncludeBothCorners) {
  // With both corners included, (2, 3) to (6, 8) is 5 x 6 = 30 pixels, of which the outline takes
  // 18. Boxes one or two pixels wide have no interior, so there the outline must equal the filled
  // box.
  const BoxCase cases[] = {
      {"corners in order", 2, 3, 6, 8},
      {"corners swapped", 6, 8, 2, 3},
      {"one pixel", 4, 4, 4, 4},
      {"two pixels wide", 3, 2, 4, 9},
  };
  for (const BoxCase& c : cases) {
    const QRect box = QRect(QPoint(c.x1, c.y1), QPoint(c.x2, c.y2)).normalized();
    Surface filled(12, 12);
    filled.Line(c.x1, c.y1, c.x2, c.y2, Qt::blue, LineForm::kFilledBox);
    Surface outlined(12, 12);
    outlined.Line(c.x1, c.y1, c.x2, c.y2, Qt::blue, LineForm::kBox);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) {
        const bool inside = box.contains(x, y);
        const bool on_edge = inside && (x == box.left() || x == box.right() || y == box.top() ||
                                        y == box.bottom());
        ASSERT_EQ(filled.PixelAt(x, y) == Qt::blue, inside) << c.name << " filled " << x << ", " << y;
        ASSERT_EQ(outlined.PixelAt(x, y) == Qt::blue, on_edge)
            << c.name << " outlined " << x << ", " << y;
      }
    }
  }
}

struct DenseCase {
  const char* name;
  int x1, y1, x2, y2;
  LineForm form;
};

// At a device pixel ratio of 2 each pixel is its 2 x 2 image pixels: the
// same picture, whole-pixel doubled.
TEST(SurfaceLineTest, AtTwiceTheDensityBoxesAndStraightLinesKeepTheirPixels) {
  const DenseCase cases[] = {
      {"filled box", 2, 3, 9, 7, LineForm::kFilledBox},
      {"outline box", 1, 1, 10, 8, LineForm::kBox},
      {"box two pixels thin", 3, 2, 4, 9, LineForm::kBox},
      {"line across", 0, 4, 11, 4, LineForm::kLine},
      {"line down", 6, 0, 6, 9, LineForm::kLine},
  };
  for (const DenseCase& c : cases) {
    Surface plain(12, 10);
    Surface dense(12, 10, 2);
    plain.Line(c.x1, c.y1, c.x2, c.y2, Qt::blue, c.form);
    dense.Line(c.x1, c.y1, c.x2, c.y2, Qt::blue, c.form);
    EXPECT_EQ(dense.Width(), 12) << c.name;
    EXPECT_EQ(dense.Image().size(), QSize(24, 20)) << c.name;
    // Fast scaling repeats pixels unblended, so an outline or line must be exactly two image
    // pixels thick on the dense surface and start on an even row or column.
    EXPECT_EQ(dense.Image(), plain.Image().scaled(24, 20, Qt::IgnoreAspectRatio, Qt::FastTransformation))
        << c.name;
    for (int y = 0; y < 10; ++y) {
      // PixelAt takes surface pixels, not image pixels: x stops at 11 although the dense image is
      // 24 wide.
      for (int x = 0; x < 12; ++x) ASSERT_EQ(dense.PixelAt(x, y), plain.PixelAt(x, y)) << c.name;
    }
  }
}

TEST(SurfaceLineTest, ManyBoxesAtOnceAreTheBoxesOneByOne) {
  const Surface::Box boxes[] = {
      {QRect(QPoint(2, 3), QPoint(9, 7)), Qt::blue},
      {QRect(QPoint(5, 5), QPoint(30, 30)), Qt::red},   // past the corner, over the first
      {QRect(QPoint(-4, 1), QPoint(0, 2)), Qt::green},  // before the edge
      {QRect(QPoint(7, 0), QPoint(7, 0)), Qt::black},   // one pixel
      {QRect(QPoint(6, 4), QPoint(7, 9)), Qt::magenta}, // inside the red
      {QRect(QPoint(0, 6), QPoint(11, 6)), Qt::yellow}, // across all before it
      {QRect(QPoint(1, 8), QPoint(3, 9)), Qt::cyan},
  };
  for (const qreal ratio : {1.0, 2.0}) {
    Surface one_by_one(12, 10, ratio);
    Surface at_once(12, 10, ratio);
    for (const Surface::Box& box : boxes) {
      one_by_one.Line(box.rect.left(), box.rect.top(), box.rect.right(), box.rect.bottom(), box.colour,
                      LineForm::kFilledBox);
    }
    at_once.FillBoxes(boxes);
    EXPECT_EQ(at_once.Image(), one_by_one.Image()) << "ratio " << ratio;
    // Fixed points beside the comparison, which alone would also hold if both surfaces were wrong
    // alike. (9, 9) lies in the red box only; (6, 6) lies in blue, red, magenta and yellow, and
    // the last of them has to win.
    EXPECT_EQ(at_once.PixelAt(9, 9), QColor(Qt::red)) << "ratio " << ratio;
    EXPECT_EQ(at_once.PixelAt(6, 6), QColor(Qt::yellow)) << "ratio " << ratio;
  }
}

TEST(SurfaceLineTest, BoxPastTheEdgeFillsTheWholeSurface) {
  Surface surface(288, 240);
  surface.Line(0, 0, 499, 399, Qt::green, LineForm::kFilledBox);
  // QImage equality covers size and format as well as pixels, so the reference has to be RGB32
  // like the surface.
  QImage expected(288, 240, QImage::Format_RGB32);
  expected.fill(Qt::green);
  EXPECT_EQ(surface.Image(), expected);
}

TEST(SurfaceLineTest, LineJoinsItsEnds) {
  Surface surface(30, 20);
  // No form is given, and a plain line is expected. At x = 15 its height is 19 * 15 / 29 = 9.8,
  // which rounds to row 10. The two corners off the line must stay white, which a box would not
  // leave them.
  surface.Line(0, 0, 29, 19, Qt::blue);
  EXPECT_EQ(surface.PixelAt(0, 0), Qt::blue);
  EXPECT_EQ(surface.PixelAt(15, 10), Qt::blue);
  EXPECT_EQ(surface.PixelAt(29, 0), Qt::white);
  EXPECT_EQ(surface.PixelAt(0, 19), Qt::white);
}

struct CircleCase {
  Fill style;
  bool centre_filled;
};

TEST(SurfaceCircleTest, DrawsItsRadiusAroundItsCentreAndFillsWhenSolid) {
  const CircleCase cases[] = {{Fill::kSolid, true}, {Fill::kTransparent, false}};
  for (const CircleCase& c : cases) {
    Surface surface(200, 160);
    surface.FillStyle = c.style;
    surface.FillColor = Qt::green;
    surface.Circle(100, 70, 40, Qt::green);
    EXPECT_EQ(surface.PixelAt(100, 70) == Qt::green, c.centre_filled);
    EXPECT_EQ(surface.PixelAt(100 + 20, 70 - 20) == Qt::green, c.centre_filled);
    for (const QPoint& edge : {QPoint(140, 70), QPoint(60, 70), QPoint(100, 30), QPoint(100, 110)}) {
      bool ring = false;
      for (int d = -1; d <= 1; ++d) {
        // Steps along the radius: sideways for the left and right points, up or down for the other
        // two. The ring may thus lie one pixel nearer or farther than 40.
        const QPoint p = edge + (edge.y() == 70 ? QPoint(d, 0) : QPoint(0, d));
        ring = ring || surface.PixelAt(p.x(), p.y()) == Qt::green;
      }
      EXPECT_TRUE(ring) << edge.x() << ", " << edge.y();
    }
    // The first four points lie 43 from the centre, just past the ring. (131, 101) is 31 off both
    // ways, about 43.8 away, yet inside the square that encloses the circle, so a filled square
    // would fail there.
    for (const QPoint& out : {QPoint(143, 70), QPoint(57, 70), QPoint(100, 27), QPoint(100, 113),
                              QPoint(131, 101)}) {
      EXPECT_EQ(surface.PixelAt(out.x(), out.y()), Qt::white) << out.x() << ", " << out.y();
    }
  }
}

// The box that holds every pixel not of `background`.
QRect InkBox(const QImage& image, QColor background) {
  // Remains null when nothing was drawn, which the caller sees as isEmpty(). Smoothed glyph edges
  // count as ink.
  QRect box;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != background) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

TEST(SurfacePrintTest, PaintsOnlyGlyphsFromTheTopLeftCorner) {
  Surface surface(120, 40);
  surface.SetBackColor(Rgb(192, 220, 192));
  surface.Font.setPointSize(11);
  surface.ForeColor = Rgb(255, 63, 63);
  surface.CurrentX = 10;
  surface.CurrentY = 12;
  surface.Print(std::string_view("AH"));
  const QRect ink = InkBox(surface.Image(), Rgb(192, 220, 192));
  ASSERT_FALSE(ink.isEmpty());
  // CurrentX and CurrentY mark the top left of the text, not its baseline: with a baseline at 12
  // the letters would rise above that row.
  EXPECT_GE(ink.left(), 10);
  EXPECT_LE(ink.left(), 12);
  EXPECT_GE(ink.top(), 12);
  EXPECT_LE(ink.top(), 16);
  // Only the glyphs are painted: the ground shows between the strokes.
  int ground_inside = 0;
  for (int y = ink.top(); y <= ink.bottom(); ++y) {
    for (int x = ink.left(); x <= ink.right(); ++x) {
      ground_inside += surface.PixelAt(x, y) == Rgb(192, 220, 192) ? 1 : 0;
    }
  }
  // The gaps in and around the letters must hold more ground than one full row of the box; an
  // opaque text background would have covered them.
  EXPECT_GT(ground_inside, ink.width());
  bool has_text_colour = false;
  for (int x = ink.left(); x <= ink.right(); ++x) {
    has_text_colour = has_text_colour || surface.PixelAt(x, ink.bottom()) == Rgb(255, 63, 63);
  }
  EXPECT_TRUE(has_text_colour);
}

// Fonts are sized in points against the image's dpi, not the screen's.
TEST(SurfacePrintTest, KeepsItsDpiWhateverPictureItIsGiven) {
  Surface surface(10, 10);
  EXPECT_EQ(surface.Image().logicalDpiY(), kSurfaceDpi);
  QImage picture(20, 20, QImage::Format_ARGB32);
  // 5000 dots per metre is 127 dpi. Had the surface adopted it, 11 points would come to 11 * 127 /
  // 72, about 19 pixels, instead of 15.
  picture.setDotsPerMeterX(5000);
  picture.setDotsPerMeterY(5000);
  surface.SetPicture(picture);
  EXPECT_EQ(surface.Image().logicalDpiY(), kSurfaceDpi);
  EXPECT_EQ(surface.Image().logicalDpiX(), kSurfaceDpi);
  surface.Resize(30, 30);
  EXPECT_EQ(surface.Image().logicalDpiY(), kSurfaceDpi);
  EXPECT_EQ(PixelsForPoints(11), 15);
}

// A picture in the surfaces' own format is shown from its own pixels, which
// may be read-only ones of the program: every drawing works on a copy and
// leaves the picture as it was.
TEST(SurfacePictureTest, SharesAPictureInItsFormatAndDrawsOnACopy) {
  static const QRgb kPixels[4 * 2] = {qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9), qRgb(10, 11, 12),
                                      qRgb(13, 14, 15), qRgb(16, 17, 18), qRgb(19, 20, 21), qRgb(22, 23, 24)};
  const auto* bytes = reinterpret_cast<const uchar*>(kPixels);
  // Wraps kPixels without copying; 16 is the bytes per row, 4 pixels of 4 bytes. The array has to
  // outlive the images that share it, which its static storage ensures.
  const QImage picture(bytes, 4, 2, 16, QImage::Format_RGB32);
  Surface source(2, 2);
  source.SetBackColor(Qt::red);
  // Each drawing changes (0, 0) and stays off (3, 1), which must reach the copy unaltered. Under
  // SRCAND, red keeps only the red channel of (1, 2, 3) and gives (1, 0, 0).
  const std::function<void(Surface&)> drawings[] = {
      [](Surface& s) { s.Line(0, 0, 1, 1, Qt::blue, LineForm::kFilledBox); },
      [](Surface& s) { s.FillBoxes(std::array{Surface::Box{QRect(0, 0, 2, 1), Qt::blue}}); },
      [&source](Surface& s) { BitBlt(s, 0, 0, 2, 2, source, 0, 0, SRCCOPY); },
      [&source](Surface& s) { BitBlt(s, 0, 0, 2, 2, source, 0, 0, SRCAND); },
  };
  for (const auto& draw : drawings) {
    Surface surface(1, 1);
    surface.SetPicture(picture);
    EXPECT_EQ(surface.Image().constBits(), bytes) << "shared, not copied";
    draw(surface);
    EXPECT_NE(surface.Image().constBits(), bytes);
    EXPECT_NE(surface.PixelAt(0, 0), Rgb(1, 2, 3)) << "the copy is drawn on";
    EXPECT_EQ(surface.PixelAt(3, 1), Rgb(22, 23, 24));
    EXPECT_EQ(kPixels[0], qRgb(1, 2, 3));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(1, 2, 3));
  }
}

}  // namespace
}  // namespace pokorin
