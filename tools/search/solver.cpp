/*
 * Runs one breadth-first exploration towards the given goal and copies its result fields into a
 * SearchResult, leaving the explored states behind.
 */
#include "tools/search/solver.h"

namespace pokorin::tools {

SearchResult Search(const GameState& start, const SearchGoal& goal, const SearchLimits& limits) {
  const Exploration ex = Explore(start, &goal, limits);
  SearchResult result;
  result.outcome = ex.outcome;
  result.moves = ex.moves;
  result.states = ex.states.size();
  result.seconds = ex.seconds;
  result.limit_hit = ex.limit_hit;
  return result;
}

}  // namespace pokorin::tools
