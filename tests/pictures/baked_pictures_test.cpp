#include "ui/pictures/baked_pictures.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/pictures/pictures.h"
#include "ui/window_background.h"

namespace pokorin::pictures {
namespace {

struct BakedCase {
  const char* name;
  Baked baked;
  std::function<QImage()> draw;
  QImage::Format format;
};

// What the program reads is what the code draws, pixel for pixel; the
// pictures the window keeps on its surfaces come in the surfaces' format,
// the rest in the format they are drawn in.
TEST(BakedPicturesTest, EveryBakedPictureIsItsDrawing) {
  const BakedCase cases[] = {
      {"tile sheet", Baked::kTileSheet, TileSheet, QImage::Format_RGB32},
      {"title", Baked::kTitlePicture, TitlePicture, QImage::Format_RGB32},
      {"start button", Baked::kStartButton, StartButton, QImage::Format_ARGB32},
      {"quit button", Baked::kQuitButton, QuitButton, QImage::Format_ARGB32},
      {"hints on", Baked::kHintsOnButton, HintsOnButton, QImage::Format_ARGB32},
      {"hints off", Baked::kHintsOffButton, HintsOffButton, QImage::Format_ARGB32},
      {"key pointer", Baked::kKeyPointer, KeyPointer, QImage::Format_ARGB32},
      {"end pointer", Baked::kEndPointer, EndPointer, QImage::Format_ARGB32},
      {"to-off pointer", Baked::kToOffPointer, ToOffPointer, QImage::Format_ARGB32},
      {"to-on pointer", Baked::kToOnPointer, ToOnPointer, QImage::Format_ARGB32},
      {"icon", Baked::kIcon, [] { return Icon(); }, QImage::Format_ARGB32},
      {"window background", Baked::kWindowBackground, WindowBackground, QImage::Format_RGB32},
  };
  static_assert(std::size(cases) == kBakedCount);
  for (const BakedCase& c : cases) {
    const QImage baked = BakedPicture(c.baked);
    const QImage drawn = c.draw();
    EXPECT_EQ(baked.format(), c.format) << c.name;
    EXPECT_EQ(baked, drawn.convertToFormat(c.format)) << c.name;
  }
}

}  // namespace
}  // namespace pokorin::pictures
