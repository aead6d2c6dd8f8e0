// Stages as text: the grid format that `dump` writes and `check --file` reads.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/board.h"
#include "core/game_state.h"
#include "tools/checks/promises.h"

namespace pokorin::tools {

// One stage's visible cells, cells[y - 1][x - 1], and the promises its
// file makes about it.
struct StageGrid {
  int number = 0;
  std::array<std::array<std::uint8_t, kBoardColumns>, kBoardRows> cells{};
  std::vector<Promise> promises;

  std::uint8_t at(int x, int y) const { return cells[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)]; }
  std::uint8_t& at(int x, int y) { return cells[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)]; }
};

struct ParseResult {
  std::vector<StageGrid> stages;
  std::optional<std::string> error;  // "line N: reason"
};

// Reads "stage N" blocks of 10 rows of 12 codes separated by single spaces.
// Blank lines separate stages; lines starting with '#' are notes, and those
// starting with "#!" promises. A promise belongs to the stage of the nearest
// "stage N" line above it, or, above the first one, to the file's first stage.
ParseResult ParseStageText(const std::string& text);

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
