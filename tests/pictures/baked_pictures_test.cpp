#include "ui/pictures/baked_pictures.h"

#include <gtest/gtest.h>

#include <functional>

#include "ui/pictures/pictures.h"

namespace pokorin::pictures {
namespace {

struct BakedCase {
  const char* name;
  Baked baked;
  std::function<QImage()> draw;
};

// What the program reads is what the code draws, format and all.
TEST(BakedPicturesTest, EveryBakedPictureIsItsDrawing) {
  const BakedCase cases[] = {
      {"tile sheet", Baked::kTileSheet, TileSheet},
      {"title", Baked::kTitlePicture, TitlePicture},
      {"start button", Baked::kStartButton, StartButton},
      {"quit button", Baked::kQuitButton, QuitButton},
      {"hints on", Baked::kHintsOnButton, HintsOnButton},
      {"hints off", Baked::kHintsOffButton, HintsOffButton},
      {"key pointer", Baked::kKeyPointer, KeyPointer},
      {"end pointer", Baked::kEndPointer, EndPointer},
      {"to-off pointer", Baked::kToOffPointer, ToOffPointer},
      {"to-on pointer", Baked::kToOnPointer, ToOnPointer},
      {"icon", Baked::kIcon, [] { return Icon(); }},
  };
  static_assert(std::size(cases) == kBakedCount);
  for (const BakedCase& c : cases) {
    const QImage baked = BakedPicture(c.baked);
    const QImage drawn = c.draw();
    EXPECT_EQ(baked.format(), drawn.format()) << c.name;
    EXPECT_EQ(baked, drawn) << c.name;
  }
}

}  // namespace
}  // namespace pokorin::pictures
