// The shortest way to a goal, by breadth-first search over whole game states
// on the game's own rules.
#pragma once

#include <cstddef>
#include <string>

#include "core/game_state.h"
#include "tools/search/search_space.h"
#include "tools/search/step.h"

namespace pokorin::tools {

struct SearchResult {
  SearchOutcome outcome = SearchOutcome::kUnknown;
  std::string moves;  // letters U, D, L, R
  std::size_t states = 0;
  double seconds = 0.0;
  std::string limit_hit;  // for kUnknown: which limit
};

// Searches from `start` (its board and player position) for the shortest
// move sequence that reaches `goal`.
SearchResult Search(const GameState& start, const SearchGoal& goal = {},
                    const SearchLimits& limits = {});

}  // namespace pokorin::tools
