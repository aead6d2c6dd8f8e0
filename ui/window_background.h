// What the window shows behind its controls: the strewn boxes, the red
// outline along the ellipse's edge and the blue frame one pixel outside the
// board. It is the same at every start, so the build draws it once and the
// program shows the baked pixels.
#pragma once

#include <QImage>
#include <QRect>

namespace pokorin {

// Where the board lies in the window.
constexpr QRect kBoardPlace(106, 45, 288, 240);

// The window's whole background, kWindowWidth x kWindowHeight, in the
// surfaces' format.
QImage WindowBackground();

}  // namespace pokorin
