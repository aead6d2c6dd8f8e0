#include "ui/pictures/title_name.h"

#include <algorithm>
#include <vector>

#include "ui/pictures/art.h"

namespace pokorin::pictures {

namespace {
#include "ui/pictures/art/name_ko.xpm"
#include "ui/pictures/art/name_n.xpm"
#include "ui/pictures/art/name_po.xpm"
#include "ui/pictures/art/name_ri.xpm"

struct Kana {
  const char* const* mask;
  QColor face;
  int rise;  // pixels above the common line, so that the word bounces
};

const Kana kKana[] = {
    {name_po_xpm, QColor(47, 95, 255), 0},
    {name_ko_xpm, QColor(255, 143, 0), 8},
    {name_ri_xpm, QColor(31, 191, 31), 2},
    {name_n_xpm, QColor(255, 111, 175), 9},
};

constexpr int kDepth = 5;    // how far the letters stand out
constexpr int kSpacing = 3;  // between one kana's edge and the next

QColor Mixed(QColor a, QColor b, int percent_b) {
  auto mix = [&](int x, int y) { return (x * (100 - percent_b) + y * percent_b) / 100; };
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

bool Inked(const QImage& image, int x, int y) {
  return image.valid(x, y) && qAlpha(image.pixel(x, y)) != 0;
}

// One kana: the side walls stepped out down-right under the face, a light
// rim along the face's upper-left edges, then a dark edge round it all.
QImage RaisedKana(const Kana& kana) {
  const QImage mask = FromXpm(kana.mask);
  const int pad = kDepth + 2;
  QImage letter = Canvas(mask.width() + pad + 2, mask.height() + pad + 2, Qt::transparent);
  const QColor side = Mixed(kana.face, Qt::black, 45);
  const QColor far_side = Mixed(side, Qt::black, 30);
  const QColor rim = Mixed(kana.face, Qt::white, 55);
  const QColor shade = Mixed(kana.face, Qt::black, 15);
  // The farthest step is darker, so the sides read as turning away.
  for (int d = kDepth; d >= 1; --d) Stamp(letter, Tinted(mask, d == kDepth ? far_side : side), 1 + d, 1 + d);
  for (int y = 0; y < mask.height(); ++y)
    for (int x = 0; x < mask.width(); ++x) {
      if (!Inked(mask, x, y)) continue;
      const bool upper_left_edge = !Inked(mask, x - 1, y) || !Inked(mask, x, y - 1) ||
                                   !Inked(mask, x - 1, y - 1);
      const bool lower_right_edge = !Inked(mask, x + 1, y) || !Inked(mask, x, y + 1);
      letter.setPixelColor(1 + x, 1 + y, upper_left_edge ? rim : lower_right_edge ? shade : kana.face);
    }
  return Edged(letter, Mixed(kana.face, Qt::black, 75), 1);
}

}  // namespace

QImage TitleName() {
  std::vector<QImage> letters;
  int width = 0, height = 0;
  for (const Kana& kana : kKana) {
    letters.push_back(RaisedKana(kana));
    width += letters.back().width();
    height = std::max(height, letters.back().height() + kana.rise);
  }
  width += kSpacing * (static_cast<int>(letters.size()) - 1);
  // Kana stand on a common line at the bottom; `rise` lifts some of them.
  QImage word = Canvas(width, height, Qt::transparent);
  int left = 0;
  for (size_t i = 0; i < letters.size(); ++i) {
    const int top = height - letters[i].height() - kKana[i].rise;
    Stamp(word, letters[i], left, top);
    left += letters[i].width() + kSpacing;
  }
  return word;
}

}  // namespace pokorin::pictures
