/*
 * Draws five numbers per box from one local generator, then fills all the boxes together; one draw
 * more or fewer would change every later box.
 */
#include "ui/background_pattern.h"

#include <cmath>

namespace pokorin {

double BackgroundRandom::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly, so the result stays below 1 and floor_times(5) yields at
  // most 4, the last colour's index.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

void PaintBackgroundBoxes(Surface& window) {
  window.SetBackColor(BackgroundColours[0]);
  BackgroundRandom random;
  const auto floor_times = [&random](int n) { return static_cast<int>(std::floor(random.Next() * n)); };
  std::array<Surface::Box, kBackgroundBoxes> boxes;
  for (Surface::Box& box : boxes) {
    // Drawn in this order: x1, x2, y1, y2, colour.
    const int x1 = floor_times(499);
    const int x2 = x1 + floor_times(200);
    const int y1 = floor_times(399);
    const int y2 = y1 + floor_times(200);
    box = {QRect(QPoint(x1, y1), QPoint(x2, y2)), BackgroundColours[static_cast<std::size_t>(floor_times(5))]};
  }
  window.FillBoxes(boxes);
}

}  // namespace pokorin
