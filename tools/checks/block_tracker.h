// Replays moves with every block's identity followed, so that a clear can be
// asked which blocks it pushed, which it destroyed and which survived.
#pragma once

#include <string>
#include <vector>

#include "core/game_state.h"

namespace pokorin::tools {

struct BlockFate {
  int start_x = 0;
  int start_y = 0;
  bool pushed = false;     // moved at least one cell
  bool destroyed = false;  // gone by the end of the moves
};

// One entry per block of `start`, in column-then-row order of their start
// cells, after applying `moves` (stopping at a clear).
std::vector<BlockFate> TrackBlocks(const GameState& start, const std::string& moves);

}  // namespace pokorin::tools
