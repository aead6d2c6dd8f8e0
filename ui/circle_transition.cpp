#include "ui/circle_transition.h"

#include "ui/game_form.h"

namespace pokorin {

namespace {

constexpr QColor kWhite(255, 255, 255);

// Waits until `frame` frames have had their interval since `start`; a frame
// that took longer than its interval is followed at once.
void WaitForFrame(Platform& platform, std::int64_t start, int frame) {
  const std::int64_t due = start + static_cast<std::int64_t>(frame) * kCircleFrameIntervalMs;
  const std::int64_t now = platform.TickCount();
  if (now < due) platform.Sleep(static_cast<int>(due - now));
}

void ShowFrame(GameForm& form, std::int16_t cx, std::int16_t cy, int radius, QColor outside) {
  ComposeCircleFrame(form, CellCentreX(cx), CellCentreY(cy), radius, outside);
  form.Picture1->Refresh();
}

}  // namespace

void ComposeCircleFrame(GameForm& form, int x, int y, int radius, QColor outside) {
  Surface& back2 = form.back2;
  back2.Line(0, 0, 499, 399, outside, LineForm::kFilledBox);
  back2.Circle(x, y, radius, back2.FillColor);
  BitBlt(back2, 0, 0, 288, 240, form.back1, 0, 0, SRCAND);
  BitBlt(*form.Picture1, 0, 0, 288, 240, back2, 0, 0, SRCCOPY);
}

void CircleClose(GameForm& form, std::int16_t cx, std::int16_t cy) {
  Platform& platform = form.platform();
  form.back2.FillColor = kTransitionGreen;
  const std::int64_t start = platform.TickCount();
  int frame = 0;
  for (int i = 30; i <= 100; ++i) {
    ShowFrame(form, cx, cy, 400 - 4 * i, kWhite);
    WaitForFrame(platform, start, ++frame);
  }
  form.Picture1->Line(0, 0, 499, 399, kTransitionGreen, LineForm::kFilledBox);
  form.Picture1->Refresh();
}

void CircleOpen(GameForm& form, std::int16_t cx, std::int16_t cy) {
  Platform& platform = form.platform();
  form.back2.FillColor = kWhite;
  const std::int64_t start = platform.TickCount();
  int frame = 0;
  for (int i = 10; i <= 70; ++i) {
    ShowFrame(form, cx, cy, 4 * i, kTransitionGreen);
    WaitForFrame(platform, start, ++frame);
  }
}

}  // namespace pokorin
