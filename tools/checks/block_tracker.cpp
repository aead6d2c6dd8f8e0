#include "tools/checks/block_tracker.h"

#include <array>

#include "tools/search/step.h"

namespace pokorin::tools {

std::vector<BlockFate> TrackBlocks(const GameState& start, const std::string& moves) {
  std::vector<BlockFate> fates;
  // Which block stands on each visible cell: an index into fates, or -1.
  std::array<std::array<int, kBoardRows + 1>, kBoardColumns + 1> at{};
  for (auto& column : at) column.fill(-1);
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!IsBlock(start.Board(x, y))) continue;
      at[x][y] = static_cast<int>(fates.size());
      fates.push_back({x, y, false, false});
    }
  }

  GameState state = start;
  for (const char letter : moves) {
    const std::int16_t direction = LetterDirection(letter);
    if (direction == 0) continue;
    const GameState before = state;
    const bool cleared = StepAndCheckClear(state, direction);
    const StepKind kind = ClassifyStep(before, state, cleared);
    if (kind == StepKind::kPushBlock) {
      // The block on the player's new cell went one cell further on.
      const int tx = state.PlayerX;
      const int ty = state.PlayerY;
      const int bx = 2 * tx - before.PlayerX;
      const int by = 2 * ty - before.PlayerY;
      at[bx][by] = at[tx][ty];
      at[tx][ty] = -1;
      fates[static_cast<std::size_t>(at[bx][by])].pushed = true;
    }
    // Anything else that no longer holds a block lost its block: a collision
    // takes two, a blue switch's pests may take any.
    for (int x = 1; x <= kBoardColumns; ++x) {
      for (int y = 1; y <= kBoardRows; ++y) {
        if (at[x][y] >= 0 && !IsBlock(state.Board(x, y))) {
          fates[static_cast<std::size_t>(at[x][y])].destroyed = true;
          at[x][y] = -1;
        }
      }
    }
    if (cleared) break;
  }
  return fates;
}

}  // namespace pokorin::tools
