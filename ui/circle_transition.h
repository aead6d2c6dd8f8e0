// The circle wipe on the board picture: CircleClose shrinks a green-masked
// disc into a cell and ends in solid green; CircleOpen grows an unmasked disc
// out of a cell over the new board in back1.
#pragma once

#include <QColor>
#include <cstdint>

#include "platform/platform.h"
#include "ui/board_surfaces.h"

namespace pokorin {

inline constexpr QColor kTransitionGreen(63, 159, 63);

// Every frame stays on screen this long, so the wipe takes the same time on
// every machine (drawn flat out, 71 frames pass in about 30 ms).
constexpr int kCircleFrameIntervalMs = 15;

// The pixel at the centre of cell (cx, cy).
constexpr int CellCentreX(int cx) { return 24 * cx - 12; }
constexpr int CellCentreY(int cy) { return 24 * cy - 12; }

// Composes one frame in back2 and copies it to Picture1, without repainting:
// back2 is cleared to `outside`, a disc of `radius` around (x, y) is drawn in
// back2's fill colour, and the whole is ANDed with back1.
void ComposeCircleFrame(const BoardSurfaces& board, int x, int y, int radius, QColor outside);

// The frames are paced on `platform`'s clock and waits.
// Before: back1 holds what Picture1 shows. After: Picture1 is solid green on
// screen; back1 is unchanged.
void CircleClose(const BoardSurfaces& board, Platform& platform, std::int16_t cx, std::int16_t cy);

// Before: back1 holds the picture to reveal. After: Picture1 shows back1,
// unmasked within 280 pixels of the centre; back1 is unchanged.
void CircleOpen(const BoardSurfaces& board, Platform& platform, std::int16_t cx, std::int16_t cy);

}  // namespace pokorin
