/*
 * Draws the pictures anew through the functions of ui/pictures/pictures.h and checks their pixels:
 * sizes, borders, exact colours and the shape of the figures. The tests share no state, so each
 * draws what it needs and can run alone. Where several pictures obey one rule, a table or a list
 * of sizes drives a loop, and the name or size in the failure message tells which picture broke
 * it. Inside the pixel loops ASSERT ends the test at the first bad pixel instead of reporting
 * thousands.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/pictures/pixels.h"
#include "ui/pictures/pictures.h"

namespace pokorin::pictures {
namespace {

using test_pixels::ColoursIn;
using test_pixels::Opaque;
using test_pixels::Transparent;

// One row of the size table. `draw` is run only when the loop reaches the row, and `name` is there
// for the failure message.
struct Sized {
  std::string name;
  std::function<QImage()> draw;
  QSize size;
};

TEST(PicturesTest, EveryPictureHasItsSize) {
  // The plain functions go in as they are. Icon can also be called with a size, so a lambda wraps
  // the call without one, which must give the 32 by 32 picture.
  const std::vector<Sized> all = {
      {"title", TitlePicture, {288, 240}},       {"start", StartButton, {70, 70}},
      {"quit", QuitButton, {30, 30}},            {"hints on", HintsOnButton, {20, 55}},
      {"hints off", HintsOffButton, {20, 55}},   {"key pointer", KeyPointer, {32, 32}},
      {"end pointer", EndPointer, {32, 32}},     {"to-off pointer", ToOffPointer, {32, 32}},
      {"to-on pointer", ToOnPointer, {32, 32}},  {"icon", [] { return Icon(); }, {32, 32}},
  };
  for (const Sized& picture : all) EXPECT_EQ(picture.draw().size(), picture.size) << picture.name;
}

// Sizes outside kIconSizes must give a null image, not a scaled or nearest one: 33 is one off the
// drawn 32 and still has to come back null. Adding 16 or 512 to kIconSizes means taking it out of
// the refused list here.
TEST(PicturesTest, IconComesAtEveryThemeSizeAndNoOther) {
  for (const int size : kIconSizes) EXPECT_EQ(Icon(size).size(), QSize(size, size)) << size;
  EXPECT_EQ(Icon(32), Icon());
  for (const int size : {0, 16, 33, 512}) EXPECT_TRUE(Icon(size).isNull()) << size;
}

// Bright green on transparent, with only the dark edge between the two.
TEST(PicturesTest, IconIsBrightGreenEdgedOnTransparent) {
  const QRgb green = Opaque(0, 255, 0);
  for (const int size : kIconSizes) {
    const QImage icon = Icon(size);
    EXPECT_TRUE(ColoursIn(icon, icon.rect()).count(green)) << size;
    EXPECT_TRUE(Transparent(icon.pixel(0, 0)) && Transparent(icon.pixel(size - 1, size - 1))) << size;
    // The outermost rows and columns are left out so that all four neighbours of a pixel lie
    // inside the image. Only side neighbours count: green may meet a transparent pixel diagonally,
    // but between the two along a row or column there must be some other colour.
    for (int y = 1; y + 1 < size; ++y)
      for (int x = 1; x + 1 < size; ++x) {
        if (icon.pixel(x, y) != green) continue;
        for (const QPoint n : {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)})
          ASSERT_FALSE(Transparent(icon.pixel(n))) << size << " at " << x << "," << y;
      }
  }
}

// Two conditions pin the width from both sides. Every border pixel must be blue, and the ring
// right inside it must not be, or a thicker border would pass too. In a row through the middle, x
// 0 to 2 and 284 to 287 are blue, while x 3 and 283 are not.
TEST(PicturesTest, TitleHasItsBlueBorderThreeWideAndFourAtTheRight) {
  const QImage title = TitlePicture();
  const QRgb blue = Opaque(0, 0, 255);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 288; ++x) {
      const bool border = x < 3 || y < 3 || y >= 237 || x >= 284;
      const bool just_inside = !border && (x == 3 || y == 3 || y == 236 || x == 283);
      if (border) {
        ASSERT_EQ(title.pixel(x, y), blue) << x << "," << y;
      } else if (just_inside) {
        ASSERT_NE(title.pixel(x, y), blue) << x << "," << y;
      }
    }
}

// The four points are the corners of the field, the first pixels inside the blue border: x runs
// from 3 to 283 and y from 3 to 236.
TEST(PicturesTest, TitleFieldIsTheGroundGreen) {
  const QImage title = TitlePicture();
  const QRgb ground = Opaque(159, 223, 127);
  for (const QPoint p : {QPoint(3, 3), QPoint(283, 3), QPoint(3, 236), QPoint(283, 236)})
    EXPECT_EQ(title.pixel(p), ground) << p.x() << "," << p.y();
}

// The bevel is judged by lightness and not by exact colour, so its shades may change as long as
// they stay on the right side of the red. Pure red has about half the full lightness, which leaves
// room both ways. For the lettering, one pure yellow pixel within x 35 to 65 and y 4 to 65 is
// enough.
TEST(PicturesTest, StartButtonIsRedWithItsBevelLightAboveAndDarkBelow) {
  const QImage button = StartButton();
  const QColor red(255, 0, 0);
  EXPECT_EQ(button.pixelColor(5, 64), red);
  EXPECT_EQ(button.pixelColor(64, 5), red);
  // The samples run two pixels in from each edge, at 2 and at 69 - 2 = 67. Staying between 10 and
  // 59 keeps them away from the corners, where a light side meets a dark one.
  for (int i = 10; i < 60; ++i) {
    EXPECT_GT(button.pixelColor(2, i).lightness(), red.lightness()) << "left " << i;
    EXPECT_GT(button.pixelColor(i, 2).lightness(), red.lightness()) << "top " << i;
    EXPECT_LT(button.pixelColor(67, i).lightness(), red.lightness()) << "right " << i;
    EXPECT_LT(button.pixelColor(i, 67).lightness(), red.lightness()) << "bottom " << i;
  }
  // Yellow lettering stands on the right half.
  EXPECT_TRUE(ColoursIn(button, QRect(35, 4, 31, 62)).count(Opaque(255, 255, 0)));
}

// On this 30 by 30 picture the purple points lie on the diagonals, where x equals y or x + y is
// 29, as with (26, 3). The salmon points lie in the four triangles between them. The frame is only
// required to have green as its strongest channel.
TEST(PicturesTest, QuitButtonIsSalmonCrossedCornerToCornerInDarkPurple) {
  const QImage button = QuitButton();
  const QRgb salmon = Opaque(255, 127, 127), purple = Opaque(128, 0, 128);
  for (const QPoint p : {QPoint(14, 5), QPoint(5, 14), QPoint(24, 15), QPoint(15, 24)})
    EXPECT_EQ(button.pixel(p), salmon) << p.x() << "," << p.y();
  for (const QPoint p : {QPoint(3, 3), QPoint(26, 3), QPoint(3, 26), QPoint(26, 26), QPoint(14, 14), QPoint(15, 15)})
    EXPECT_EQ(button.pixel(p), purple) << p.x() << "," << p.y();
  for (const QPoint p : {QPoint(0, 15), QPoint(1, 15), QPoint(28, 15), QPoint(15, 29)}) {
    const QColor frame = button.pixelColor(p);
    EXPECT_TRUE(frame.green() > frame.red() && frame.green() > frame.blue()) << p.x() << "," << p.y();
  }
}

TEST(PicturesTest, HintTogglesAreIndigoInTheirTwoGreenRings) {
  const QRgb outer = Opaque(191, 255, 159), inner = Opaque(63, 223, 127), indigo = Opaque(95, 63, 191);
  const QRgb white = Opaque(255, 255, 255);
  const QImage on = HintsOnButton(), off = HintsOffButton();
  for (const QImage* toggle : {&on, &off}) {
    for (int y = 0; y < 55; ++y)
      for (int x = 0; x < 20; ++x) {
        // The distance to the nearest edge numbers the rings from the outside. At (1, 30) it is
        // min(1, 30, 18, 24) = 1, the inner ring. From 2 on the body begins, so (2, 2) is its
        // first pixel and the 16 by 51 area searched for white leaves both rings out.
        const int ring = std::min({x, y, 19 - x, 54 - y});
        if (ring == 0) {
          ASSERT_EQ(toggle->pixel(x, y), outer) << x << "," << y;
        } else if (ring == 1) {
          ASSERT_EQ(toggle->pixel(x, y), inner) << x << "," << y;
        }
      }
    EXPECT_EQ(toggle->pixel(2, 2), indigo);
    EXPECT_TRUE(ColoursIn(*toggle, QRect(2, 2, 16, 51)).count(white));
  }
  // Both toggles pass the same checks above, so only this tells them apart.
  EXPECT_NE(on, off);
}

struct PointerCase {
  std::string name;
  std::function<QImage()> draw;
};

// Black and white on transparent; every white pixel lies inside the black
// outline, and the figure starts at the hot spot's corner.
TEST(PicturesTest, PointersAreWhiteFiguresOutlinedInBlackOnTransparent) {
  const std::vector<PointerCase> pointers = {
      {"key", KeyPointer}, {"end", EndPointer}, {"to off", ToOffPointer}, {"to on", ToOnPointer}};
  const QRgb black = Opaque(0, 0, 0), white = Opaque(255, 255, 255);
  for (const PointerCase& pointer : pointers) {
    const QImage image = pointer.draw();
    // Grows to the bounding box of all pixels that are not transparent. It starts as a null
    // rectangle, which a union ignores, so the first pixel found sets it. A picture with no figure
    // would leave it at 0, 0, and then the count of whites fails.
    QRect figure;
    int whites = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (Transparent(pixel)) continue;
        ASSERT_TRUE(pixel == black || pixel == white) << pointer.name << " at " << x << "," << y;
        figure |= QRect(x, y, 1, 1);
        if (pixel != white) continue;
        ++whites;
        // All eight neighbours count here, diagonals included. A white pixel on the picture's edge
        // fails as well, since a neighbour is then outside the image; valid() is asked first so
        // that no pixel is read there.
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            ASSERT_TRUE(image.valid(x + dx, y + dy) && !Transparent(image.pixel(x + dx, y + dy)))
                << pointer.name << " white at " << x << "," << y << " touches the outside";
      }
    EXPECT_GT(whites, 20) << pointer.name;
    EXPECT_LE(figure.left(), 1) << pointer.name;
    EXPECT_LE(figure.top(), 1) << pointer.name;
    EXPECT_TRUE(Transparent(image.pixel(31, 31))) << pointer.name;
  }
}

TEST(PicturesTest, PointersAreFourDifferentFigures) {
  const QImage all[] = {KeyPointer(), EndPointer(), ToOffPointer(), ToOnPointer()};
  // Starting b after a compares each pair once and never a picture with itself.
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) EXPECT_NE(all[a], all[b]) << a << " and " << b;
}

}  // namespace
}  // namespace pokorin::pictures
