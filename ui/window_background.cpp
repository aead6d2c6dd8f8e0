/*
 * Paints the window's backdrop in layers on one Surface, the outline and the frame after the boxes
 * so that they lie on top.
 */
#include "ui/window_background.h"

#include "ui/background_pattern.h"
#include "ui/window_shape.h"

namespace pokorin {

namespace {

constexpr QColor kOutlineRed(255, 0, 0);
constexpr QColor kFrameBlue(0, 0, 255);

}  // namespace

QImage WindowBackground() {
  Surface window(kWindowWidth, kWindowHeight);
  PaintBackgroundBoxes(window);
  OutlineShape(window, EllipseByPixelCentres(kWindowWidth, kWindowHeight), kOutlineRed);
  // QRect's right() and bottom() are the last pixels inside, so the frame runs from (105, 44) to
  // (394, 285).
  window.Line(kBoardPlace.left() - 1, kBoardPlace.top() - 1, kBoardPlace.right() + 1, kBoardPlace.bottom() + 1,
              kFrameBlue, LineForm::kBox);
  return window.Image();
}

}  // namespace pokorin
