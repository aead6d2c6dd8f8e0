#include <cstdlib>

#include "ui/pictures/art.h"
#include "ui/pictures/pictures.h"

namespace pokorin::pictures {

namespace {

const QColor kSalmon(255, 127, 127);
const QColor kCross(128, 0, 128);
const QColor kEdge(0, 95, 31);
const QColor kBevelLight(127, 239, 127);
const QColor kBevelDark(31, 159, 63);

constexpr int kSize = 30;
constexpr int kFrame = 3;  // the dark edge and the two-pixel bevel inside it

}  // namespace

QImage QuitButton() {
  QImage button = Canvas(kSize, kSize, kEdge);
  Bevel(button, QRect(1, 1, kSize - 2, kSize - 2), kFrame - 1, kBevelLight, kBevelDark);
  // The X runs from corner to corner of the salmon field, three pixels thick
  // so that it still reads as a cross at this size.
  const int field = kSize - 2 * kFrame, last = field - 1;
  for (int y = 0; y < field; ++y)
    for (int x = 0; x < field; ++x) {
      const bool cross = std::abs(x - y) <= 1 || std::abs(x + y - last) <= 1;
      button.setPixelColor(kFrame + x, kFrame + y, cross ? kCross : kSalmon);
    }
  return button;
}

}  // namespace pokorin::pictures
