#include <cstdint>

#include "core/cell_code.h"
#include "ui/pictures/art.h"
#include "ui/pictures/cell_art.h"
#include "ui/pictures/pictures.h"
#include "ui/pictures/title_name.h"

namespace pokorin::pictures {

namespace {
#include "ui/pictures/art/title_line.xpm"

const QColor kBorderBlue(0, 0, 255);

constexpr int kWidth = 288, kHeight = 240;
constexpr int kBorder = 3, kRightBorder = 4;

// A small fixed generator, so that the grass lies the same at every start.
class Scatter {
 public:
  int Next(int bound) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int>((state_ >> 8) % static_cast<std::uint32_t>(bound));
  }

 private:
  std::uint32_t state_ = 0x706f6b6fu;
};

// A grass tuft as on the Ground tile: three strokes, the middle one taller.
void DrawTuft(QImage& picture, int left, int top) {
  for (int x = 0; x < 5; x += 2)
    for (int y = (x == 2 ? 0 : 1); y < 3; ++y) picture.setPixelColor(left + x, top + y, kGrassGreen);
}

void DrawField(QImage& picture, const QRect& keep_clear) {
  Scatter scatter;
  for (int n = 0; n < 70; ++n) {
    const QRect tuft(kBorder + 2 + scatter.Next(kWidth - kBorder - kRightBorder - 9),
                     kBorder + 2 + scatter.Next(kHeight - 2 * kBorder - 7), 5, 3);
    if (!tuft.intersects(keep_clear)) DrawTuft(picture, tuft.left(), tuft.top());
  }
}

void DrawBorder(QImage& picture) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool border = x < kBorder || y < kBorder || y >= kHeight - kBorder ||
                          x >= kWidth - kRightBorder;
      if (border) picture.setPixelColor(x, y, kBorderBlue);
    }
}

struct Placed {
  int code;
  int left;
  int top;
};

// Three trees, a pest at the lower left and a key beside the door at the
// lower right, all clear of the start button, which stands over the picture
// at (109, 150) to (178, 219).
constexpr Placed kScenery[] = {
    {Tree, 10, 146}, {Tree, 58, 178}, {Tree, 254, 146},
    {Pest, 24, 204}, {Key, 212, 206}, {Door, 240, 206},
};

}  // namespace

QImage TitlePicture() {
  QImage picture = Canvas(kWidth, kHeight, kGroundGreen);
  const QImage line = FromXpm(title_line_xpm);
  const QImage player = CellArt(PlayerCell);
  const int line_left = (kWidth - line.width() + player.width()) / 2, line_top = 124;
  DrawField(picture, QRect(line_left - player.width() - 4, line_top - 14, line.width() + player.width() + 8, line.height() + 18));
  const QImage name = TitleName();
  Stamp(picture, name, (kWidth - name.width()) / 2, 16);
  Stamp(picture, player, line_left - player.width() - 2, line_top - 12);
  Stamp(picture, line, line_left, line_top);
  for (const Placed& thing : kScenery) Stamp(picture, CellArt(thing.code), thing.left, thing.top);
  DrawBorder(picture);
  return picture;
}

}  // namespace pokorin::pictures
