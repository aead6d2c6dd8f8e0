/*
 * Explores a stage without a goal, so that every step is kept, then works backwards from the
 * clearing steps to find which states can still clear and by which first step. The queries read
 * these two tables; states are numbered breadth-first, which lets the shortest-way queries stop at
 * the first match. The backward pass runs only on a complete graph.
 */
#include "tools/search/state_graph.h"

#include <chrono>

#include "tools/search/step.h"

namespace pokorin::tools {

StateGraph::StateGraph(const GameState& start, const SearchLimits& limits)
    : ex_(Explore(start, nullptr, limits)) {
  const auto began = std::chrono::steady_clock::now();
  // From here on states are reached by number alone, never looked up by key.
  ex_.states.DropIndex();
  if (complete()) MarkLive();
  seconds_ = ex_.seconds + std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

bool StateGraph::Live(std::uint32_t target) const {
  if (target == kClearStep) return true;
  // The special step values lie above every state index, so kDeadStep ends here too.
  if (target >= toward_clear_.size()) return false;
  return toward_clear_[target] != kDead;
}

// Breadth-first backwards over the steps, from the states with a clearing
// step, so that each live state learns its first step on a shortest way out.
void StateGraph::MarkLive() {
  const std::size_t n = size();
  toward_clear_.assign(n, kDead);
  // The steps into each state, grouped by the state they lead to.
  HugeVector<std::uint32_t> first_in(n + 1, 0);
  for (const std::uint32_t to : ex_.successors) {
    // Counting one place up makes the running sum give start positions: 2, 0 and 1 steps into
    // three states become 0, 2, 2, 3.
    if (to < n) ++first_in[to + 1];
  }
  for (std::size_t i = 0; i < n; ++i) first_in[i + 1] += first_in[i];
  HugeVector<std::uint32_t> from(first_in[n]);
  {
    // A second copy of the starts moves forward as from is filled, since first_in must keep the
    // group bounds for the pass below. Entry e belongs to state e / 4, so entry 9 is a step of
    // state 2.
    HugeVector<std::uint32_t> fill(first_in.begin(), first_in.end() - 1);
    for (std::size_t e = 0; e < ex_.successors.size(); ++e) {
      const std::uint32_t to = ex_.successors[e];
      if (to < n) from[fill[to]++] = static_cast<std::uint32_t>(e / 4);
    }
  }

  HugeVector<std::uint32_t> queue;
  queue.reserve(n);
  for (std::uint32_t id = 0; id < n; ++id) {
    for (int d = 0; d < 4; ++d) {
      if (Successor(id, d) == kClearStep) {
        toward_clear_[id] = static_cast<std::uint8_t>(d);
        queue.push_back(id);
        break;
      }
    }
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::uint32_t to = queue[head];
    for (std::uint32_t e = first_in[to]; e < first_in[to + 1]; ++e) {
      const std::uint32_t id = from[e];
      // A state is settled when first met, which is by a shortest way; this also skips one listed
      // twice because two of its steps lead to the same place.
      if (toward_clear_[id] != kDead) continue;
      for (int d = 0; d < 4; ++d) {
        if (Successor(id, d) == to) {
          toward_clear_[id] = static_cast<std::uint8_t>(d);
          break;
        }
      }
      queue.push_back(id);
    }
  }
  live_count_ = queue.size();
}

SearchResult StateGraph::ShortestClear() const {
  SearchResult result;
  result.outcome = SearchOutcome::kNotFound;
  result.states = size();
  result.seconds = seconds();
  // The first state with a clearing step is among the shallowest that have one, so the scan can
  // stop there.
  for (std::uint32_t id = 0; id < size() && result.outcome == SearchOutcome::kNotFound; ++id) {
    for (int d = 0; d < 4; ++d) {
      if (Successor(id, d) != kClearStep) continue;
      result.outcome = SearchOutcome::kFound;
      result.moves = PathTo(id) + DirectionLetter(kSearchDirections[static_cast<std::size_t>(d)]);
      break;
    }
  }
  return result;
}

std::optional<std::size_t> StateGraph::MovesToStandOn(int x, int y) const {
  // States are numbered breadth-first, so depths only grow with the index.
  HugeVector<std::uint32_t> depth(size(), 0);
  // A parent has a lower index than its child, so its depth is already known.
  for (std::uint32_t id = 1; id < size(); ++id) depth[id] = depth[ex_.states.parent(id)] + 1;
  std::optional<std::size_t> best;
  for (std::uint32_t id = 0; id < size(); ++id) {
    if (CellAt(id, x, y) == PlayerCell) {
      best = depth[id];
      break;
    }
  }
  GameState before;
  // Steps into dead states were not stored as states, so they are replayed. With best at 7, states
  // of depth 5 are still tried, as 6 < 7, and depth 6 ends the loop.
  for (std::uint32_t id = 0; id < size() && (!best || depth[id] + 1 < *best); ++id) {
    for (int d = 0; d < 4; ++d) {
      if (Successor(id, d) != kDeadStep) continue;
      Decode(id, before);
      GameState after = before;
      StepAndCheckClear(after, kSearchDirections[static_cast<std::size_t>(d)]);
      if (after.PlayerX == x && after.PlayerY == y) {
        best = depth[id] + 1;
        break;
      }
    }
  }
  return best;
}

std::string StateGraph::PathToClear(std::uint32_t id) const {
  std::string path;
  // Each step brings the clear one move nearer; the clearing step sets id to kClearStep, which is
  // beyond size() and ends the loop. A dead state gives an empty path.
  while (id < size() && toward_clear_[id] != kDead) {
    const int d = toward_clear_[id];
    path += DirectionLetter(kSearchDirections[static_cast<std::size_t>(d)]);
    id = Successor(id, d);
  }
  return path;
}

}  // namespace pokorin::tools
