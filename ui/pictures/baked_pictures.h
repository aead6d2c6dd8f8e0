// The pictures the window shows, drawn by the game's own code when it is
// built and kept in the program as pixels: the same pixels as drawing them,
// without the drawing at every start.
#pragma once

#include <QImage>

namespace pokorin::pictures {

enum class Baked {
  kTileSheet,
  kTitlePicture,
  kStartButton,
  kQuitButton,
  kHintsOnButton,
  kHintsOffButton,
  kKeyPointer,
  kEndPointer,
  kToOffPointer,
  kToOnPointer,
  kIcon,
  kWindowBackground,
};
inline constexpr int kBakedCount = static_cast<int>(Baked::kWindowBackground) + 1;

// A read-only image over the program's own copy of the pixels.
QImage BakedPicture(Baked picture);

}  // namespace pokorin::pictures
