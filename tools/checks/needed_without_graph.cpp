/*
 * Asks the cheap frozen-cell proof first and falls back on a capped search that may only pass
 * through states where the block's cell is unchanged. The proof can only show a block needed; the
 * search can settle the question either way or give up.
 */
#include "tools/checks/needed_without_graph.h"

#include <algorithm>
#include <cstddef>

#include "tools/checks/frozen_cells.h"
#include "tools/search/solver.h"

namespace pokorin::tools {

namespace {

// Small enough that a stage whose graph settles the question anyway loses
// little time here; large enough for a player shut in near the start.
constexpr std::size_t kLeaveAloneStates = 20'000;

}  // namespace

GraphFreeVerdict NeededWithoutGraph(const GameState& start, int x, int y, const SearchLimits& limits) {
  using Outcome = GraphFreeVerdict::Outcome;
  if (!Board::IsVisible(x, y) || !IsBlock(start.Board(x, y))) return {};
  if (FrozenCellsShowNeeded(start, {x, y})) {
    return {Outcome::kShown, "every clear touches it: left alone, it keeps the key from the door for good"};
  }
  const CellCode code = start.Board(x, y);
  SearchGoal goal;
  // The cell's code is compared, not the block's identity. The lambda borrows locals, so the goal
  // must not outlive this call.
  goal.allow_state = [&](const GameState& state) { return state.Board(x, y) == code; };
  SearchLimits small = limits;
  // The caller's limit can only tighten the cap: 5,000 stays 5,000, while 1,000,000 becomes
  // 20,000.
  small.max_states = std::min(limits.max_states, kLeaveAloneStates);
  const SearchResult result = Search(start, goal, small);
  switch (result.outcome) {
    case SearchOutcome::kNotFound:
      return {Outcome::kShown, "every clear touches it: the " + std::to_string(result.states) +
                                   " states reached while it is left alone hold no clear"};
    case SearchOutcome::kFound:
      return {Outcome::kRefuted, "cleared without touching it by " + result.moves + " (" +
                                     std::to_string(result.states) + " states)"};
    case SearchOutcome::kUnknown: break;
  }
  return {};
}

}  // namespace pokorin::tools
