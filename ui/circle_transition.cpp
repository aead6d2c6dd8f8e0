/*
 * Each wipe steps a radius through a loop, composing every frame anew in back2 and holding it
 * until due; the disc's colour travels in back2.FillColor, set before the first frame.
 */
#include "ui/circle_transition.h"

namespace pokorin {

namespace {

constexpr QColor kWhite(255, 255, 255);

// Waits until `frame` frames have had their interval since `start`; a frame
// that took longer than its interval is followed at once.
void WaitForFrame(Platform& platform, std::int64_t start, int frame) {
  // Counted from the wipe's start, so one late frame does not delay the rest: frame 10 is due at
  // 150 ms.
  const std::int64_t due = start + static_cast<std::int64_t>(frame) * kCircleFrameIntervalMs;
  const std::int64_t now = platform.TickCount();
  if (now < due) platform.Sleep(static_cast<int>(due - now));
}

void ShowFrame(const BoardSurfaces& board, std::int16_t cx, std::int16_t cy, int radius, QColor outside) {
  ComposeCircleFrame(board, CellCentreX(cx), CellCentreY(cy), radius, outside);
  board.Picture1.Refresh();
}

}  // namespace

void ComposeCircleFrame(const BoardSurfaces& board, int x, int y, int radius, QColor outside) {
  Surface& back2 = board.back2;
  back2.Line(0, 0, 499, 399, outside, LineForm::kFilledBox);
  back2.Circle(x, y, radius, back2.FillColor);
  // White in back2 keeps back1's pixels; green leaves only the bits both colours share.
  BitBlt(back2, 0, 0, 288, 240, board.back1, 0, 0, SRCAND);
  BitBlt(board.Picture1, 0, 0, 288, 240, back2, 0, 0, SRCCOPY);
}

void CircleClose(const BoardSurfaces& board, Platform& platform, std::int16_t cx, std::int16_t cy) {
  board.back2.FillColor = kTransitionGreen;
  const std::int64_t start = platform.TickCount();
  int frame = 0;
  for (int i = 30; i <= 100; ++i) {
    ShowFrame(board, cx, cy, 400 - 4 * i, kWhite);
    WaitForFrame(platform, start, ++frame);
  }
  // The radius has gone from 280 to 0, leaving the board unmasked outside the disc, so this fill
  // makes the green ending.
  board.Picture1.Line(0, 0, 499, 399, kTransitionGreen, LineForm::kFilledBox);
  board.Picture1.Refresh();
}

void CircleOpen(const BoardSurfaces& board, Platform& platform, std::int16_t cx, std::int16_t cy) {
  board.back2.FillColor = kWhite;
  const std::int64_t start = platform.TickCount();
  int frame = 0;
  for (int i = 10; i <= 70; ++i) {
    // The radius grows from 40 to 280 over 61 frames.
    ShowFrame(board, cx, cy, 4 * i, kTransitionGreen);
    WaitForFrame(platform, start, ++frame);
  }
}

}  // namespace pokorin
