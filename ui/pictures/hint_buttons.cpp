/*
 * Draws both hints buttons through Toggle, which puts two border rings on an indigo strip and then
 * stacks letters cut from one XPM, so the buttons differ only in their letters and gap.
 */
#include "ui/pictures/art.h"
#include "ui/pictures/pictures.h"

#include <string_view>

namespace pokorin::pictures {

namespace {
#include "ui/pictures/art/toggle_letters.xpm"

const QColor kIndigo(95, 63, 191);
const QColor kOuterBorder(191, 255, 159);
const QColor kInnerBorder(63, 223, 127);
const QColor kLetterShade(159, 191, 255);

constexpr int kWidth = 20, kHeight = 55;
constexpr int kLetterWidth = 10, kLetterHeight = 12;

// Letter cells of toggle_letters.xpm, left to right.
int LetterCell(char letter) { return letter == 'O' ? 0 : letter == 'N' ? 1 : 2; }

// The letters stand centred one above the other, each on a light-blue shade
// one pixel down and right.
QImage Toggle(std::string_view letters, int gap) {
  QImage strip = Canvas(kWidth, kHeight, kIndigo);
  // Ring 0 is the outermost pixel and ring 1 the one inside it; starting each loop at the ring
  // keeps the second pass off the first.
  for (int ring = 0; ring < 2; ++ring)
    for (int y = ring; y < kHeight - ring; ++y)
      for (int x = ring; x < kWidth - ring; ++x)
        if (x == ring || y == ring || x == kWidth - 1 - ring || y == kHeight - 1 - ring)
          strip.setPixelColor(x, y, ring == 0 ? kOuterBorder : kInnerBorder);
  const QImage cells = FromXpm(toggle_letters_xpm);
  const int count = static_cast<int>(letters.size());
  // The last 1 is the shade's row below the bottom letter: ON spans 2 * 12 + 6 + 1 = 31 and starts
  // at row 12, OFF spans 3 * 12 + 2 * 3 + 1 = 43 and starts at row 6.
  const int span = count * kLetterHeight + (count - 1) * gap + 1;
  int top = (kHeight - span) / 2;
  for (const char letter : letters) {
    const QImage glyph = cells.copy(LetterCell(letter) * kLetterWidth, 0, kLetterWidth, kLetterHeight);
    const int left = (kWidth - kLetterWidth) / 2;
    // The shade goes down first, so that the letter covers it where they overlap.
    Stamp(strip, Tinted(glyph, kLetterShade), left + 1, top + 1);
    Stamp(strip, glyph, left, top);
    top += kLetterHeight + gap;
  }
  return strip;
}

}  // namespace

QImage HintsOnButton() { return Toggle("ON", 6); }
QImage HintsOffButton() { return Toggle("OFF", 3); }

}  // namespace pokorin::pictures
