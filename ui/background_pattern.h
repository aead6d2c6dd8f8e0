// The window's background: green boxes strewn by a generator that starts
// from the same seed at every run, so every start shows the same pattern.
#pragma once

#include <QColor>
#include <array>
#include <cstdint>

#include "ui/picture_surface.h"

namespace pokorin {

// The first is also the window's background colour.
inline const std::array<QColor, 5> BackgroundColours = {
    QColor(95, 159, 63), QColor(95, 223, 95), QColor(63, 159, 63), QColor(159, 223, 63),
    QColor(63, 223, 159)};

constexpr int kBackgroundBoxes = 201;

// Uniform numbers in [0, 1) from a fixed seed (splitmix64).
class BackgroundRandom {
 public:
  double Next();

 private:
  std::uint64_t state_ = 0x706f6b6f72696e21ULL;
};

// Clears `window` to the background colour and fills the boxes over it.
void PaintBackgroundBoxes(Surface& window);

}  // namespace pokorin
