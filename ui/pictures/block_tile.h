// The sixteen block tiles: one drawing, its refused faces filled dark.
#pragma once

#include <QImage>

namespace pokorin::pictures {

inline constexpr int kTileSize = 24;

// Draws the block whose BlockedMask is `mask` into the 24 x 24 square at
// (left, top): bit 1 (Down) darkens the top face, 2 (Left) the right face,
// 4 (Up) the bottom face and 8 (Right) the left face, the face a refused push
// would come from.
void DrawBlockTile(QImage& into, int left, int top, int mask);

}  // namespace pokorin::pictures
