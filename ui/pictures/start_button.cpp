#include "core/cell_code.h"
#include "ui/pictures/art.h"
#include "ui/pictures/cell_art.h"
#include "ui/pictures/pictures.h"

namespace pokorin::pictures {

namespace {
#include "ui/pictures/art/start_word.xpm"

const QColor kRed(255, 0, 0);
const QColor kBorder(191, 255, 159);
const QColor kBevelLight(255, 175, 175);
const QColor kBevelDark(159, 0, 0);

constexpr int kSize = 70;

QImage Doubled(const QImage& image) {
  return image.scaled(image.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

QImage StartButton() {
  QImage button = Canvas(kSize, kSize, kBorder);
  Bevel(button, QRect(1, 1, kSize - 2, kSize - 2), 3, kBevelLight, kBevelDark);
  for (int y = 4; y < kSize - 4; ++y)
    for (int x = 4; x < kSize - 4; ++x) button.setPixelColor(x, y, kRed);
  // The door tile's door at twice its size: its frame spans columns 3..20 and
  // rows 1..23 of the tile, so it stands 36 x 46 at (7, 12), and the word
  // follows five pixels to its right.
  Stamp(button, Doubled(CellArt(Door)), 1, 10);
  const QImage word = FromXpm(start_word_xpm);
  Stamp(button, word, 7 + 36 + 5, (kSize - word.height()) / 2);
  return button;
}

}  // namespace pokorin::pictures
