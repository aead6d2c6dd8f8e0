/*
 * Turns each cell's code into a sheet position, passed through TileSourceX and TileSourceY in the
 * game state, so TileSource must run before each tile copy and drawing the board changes the
 * state.
 */
#include "ui/board_renderer.h"

#include <array>

#include "core/board.h"
#include "core/cell_code.h"
#include "core/game_state.h"

namespace pokorin {

namespace {

struct SheetPosition {
  std::int16_t x;
  std::int16_t y;
};

// Indexed by BlockedMask. The sheet's column is the shape of the dark set of
// faces, its row the quarter turns of that shape.
constexpr std::array<SheetPosition, 16> kBlockTiles = {{
    {0, 24},   {24, 24}, {24, 48}, {48, 24}, {24, 72}, {72, 24}, {48, 48}, {96, 24},
    {24, 96},  {48, 96}, {72, 48}, {96, 96}, {48, 72}, {96, 72}, {96, 48}, {120, 24},
}};

}  // namespace

void TileSource(GameState& state, std::int16_t code) {
  if (code < FirstBlock) {
    // These tiles lie side by side in the sheet's top row, so code 2 would start at x = 48.
    state.TileSourceX = static_cast<std::int16_t>(kTileSize * code);
    state.TileSourceY = 0;
  } else if (code <= LastBlock) {
    // FirstBlock + 5 picks entry 5, the tile at (72, 24).
    const SheetPosition tile = kBlockTiles[static_cast<std::size_t>(code - FirstBlock)];
    state.TileSourceX = tile.x;
    state.TileSourceY = tile.y;
  }
}

void DrawBoardToBuffer(const BoardSurfaces& board, GameState& state) {
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      TileSource(state, state.Board(x, y));
      // Board cells count from 1 and pixels from 0, so cell (3, 2) lands at (48, 24).
      BitBlt(board.back1, kTileSize * (x - 1), kTileSize * (y - 1), kTileSize, kTileSize,
             board.chara, state.TileSourceX, state.TileSourceY, SRCCOPY);
    }
  }
}

void DrawBoard(const BoardSurfaces& board, GameState& state) {
  DrawBoardToBuffer(board, state);
  BitBlt(board.Picture1, 0, 0, board.back1.Width(), board.back1.Height(), board.back1, 0, 0, SRCCOPY);
  board.Picture1.Refresh();
}

}  // namespace pokorin
