// Draws the visible board, tile by tile from the tile sheet in `chara`, into
// the hidden `back1`, and from there in one copy to the shown `Picture1`.
#pragma once

#include <cstdint>

#include "ui/board_surfaces.h"

namespace pokorin {

struct GameState;

constexpr int kTileSize = 24;

// Sets TileSourceX and TileSourceY to the sheet position of `code`'s tile;
// a code with no tile leaves them as they were.
void TileSource(GameState& state, std::int16_t code);

// All 120 visible cells into back1, then back1 to Picture1, shown at once.
void DrawBoard(const BoardSurfaces& board, GameState& state);

// All 120 visible cells into back1; Picture1 keeps what it shows.
void DrawBoardToBuffer(const BoardSurfaces& board, GameState& state);

}  // namespace pokorin
