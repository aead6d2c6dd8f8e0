#include "ui/board_renderer.h"

#include <array>

#include "core/board.h"
#include "core/cell_code.h"
#include "ui/game_form.h"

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
    state.TileSourceX = static_cast<std::int16_t>(kTileSize * code);
    state.TileSourceY = 0;
  } else if (code <= LastBlock) {
    const SheetPosition tile = kBlockTiles[static_cast<std::size_t>(code - FirstBlock)];
    state.TileSourceX = tile.x;
    state.TileSourceY = tile.y;
  }
}

void TileSource(GameForm& form, std::int16_t code) { TileSource(form.State, code); }

void DrawBoardToBuffer(GameForm& form) {
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      TileSource(form, form.State.Board(x, y));
      BitBlt(form.back1, kTileSize * (x - 1), kTileSize * (y - 1), kTileSize, kTileSize,
             form.chara, form.State.TileSourceX, form.State.TileSourceY, SRCCOPY);
    }
  }
}

void DrawBoard(GameForm& form) {
  DrawBoardToBuffer(form);
  BitBlt(*form.Picture1, 0, 0, form.back1.Width(), form.back1.Height(), form.back1, 0, 0, SRCCOPY);
  form.Picture1->Refresh();
}

}  // namespace pokorin
