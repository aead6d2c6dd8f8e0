// The window's shape, a 500 x 400 ellipse, and its outline.
#pragma once

#include <QColor>
#include <QRegion>

#include "ui/picture_surface.h"

namespace pokorin {

constexpr int kWindowWidth = 500;
constexpr int kWindowHeight = 400;

// The pixels whose centres lie inside the ellipse inscribed in the
// width x height rectangle.
QRegion EllipseByPixelCentres(int width, int height);

// Draws the pixels of `shape` that touch its outside, so the outline runs
// exactly along the window's visible edge and none of it is cut away.
void OutlineShape(Surface& surface, const QRegion& shape, QColor colour);

}  // namespace pokorin
