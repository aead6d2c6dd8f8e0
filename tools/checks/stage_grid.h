// Stages as the checker sees them: the grid of a stage and its promises,
// read by the game's stage reader (content/stage_text.h), and written in
// the same form for `dump` and `play`.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "content/stage_text.h"
#include "core/board.h"
#include "core/game_state.h"
#include "tools/checks/promises.h"

namespace pokorin::tools {

// One stage's visible cells, cells[y - 1][x - 1], and the promises its
// file makes about it.
struct StageGrid {
  int number = 0;
  StageCells cells{};
  std::vector<Promise> promises;

  std::uint8_t at(int x, int y) const { return cells[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)]; }
  std::uint8_t& at(int x, int y) { return cells[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)]; }
};

struct ParseResult {
  std::vector<StageGrid> stages;
  std::optional<std::string> error;  // "line N: reason"
};

// The stages of a stage text, each "#!" line read as a promise; a promise
// that cannot be read makes the text bad at its line.
ParseResult ParseStageText(std::string_view text);

// The same, read line by line from a file, stopping at its first bad line.
ParseResult ReadStageFile(std::istream& in);

// The 10 rows of a grid, top to bottom, each ending in a newline.
std::string FormatGridRows(const StageGrid& grid);

// "stage N" and its rows.
std::string FormatStage(const StageGrid& grid);

// The grid of a built-in stage (the store must be loaded), without promises.
StageGrid StoredStage(int number);

// A game state with the grid on the visible board and the player found in it.
GameState StateFromGrid(const StageGrid& grid);

// The visible board of a state as a grid.
StageGrid GridFromState(const GameState& state, int number);

}  // namespace pokorin::tools
