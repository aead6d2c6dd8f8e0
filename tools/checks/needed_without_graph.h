// Showing that every clear touches a block without the stage's whole graph,
// for stages whose graphs are far too big to build: either frozen cells show
// that, left alone, the block keeps every key from the doors for good, or a
// small search of the plays that leave it alone runs out without a clear.
#pragma once

#include <string>

#include "core/game_state.h"
#include "tools/search/search_space.h"

namespace pokorin::tools {

struct GraphFreeVerdict {
  enum class Outcome {
    kShown,    // every clear touches the block
    kRefuted,  // some clear leaves it alone
    kUnknown,  // neither could be told this way
  };
  Outcome outcome = Outcome::kUnknown;
  std::string reason;
};

// Whether every clear from `start` touches the block at (x, y); the small
// search keeps within `limits` too.
GraphFreeVerdict NeededWithoutGraph(const GameState& start, int x, int y, const SearchLimits& limits = {});

}  // namespace pokorin::tools
