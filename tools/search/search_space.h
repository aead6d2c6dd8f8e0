// Breadth-first exploration of a stage's states on the game's own rules: the
// kernel under both the shortest-path search and the whole reachable graph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "tools/search/state_codec.h"
#include "tools/search/state_set.h"

namespace pokorin::tools {

struct SearchLimits {
  std::size_t max_states = 40'000'000;
  double max_seconds = 120.0;
};

enum class SearchOutcome {
  kFound,     // a goal state was reached; `moves` leads there
  kNotFound,  // every reachable state was explored and none is a goal
  kUnknown,   // a limit was hit first
};

struct SearchGoal {
  // Without a cell to stand on, the goal is a clear (a key into a door).
  bool stand_on = false;
  int x = 0;
  int y = 0;
  // Optional: states this rejects are not explored further.
  std::function<bool(const GameState&)> allow_state;
  // Optional: steps this rejects are never taken.
  std::function<bool(const GameState& before, const GameState& after)> allow_step;
};

// What a step leads to in the graph, besides the index of a state.
constexpr std::uint32_t kNoChange = 0xffffffffu;   // nothing moved
constexpr std::uint32_t kDeadStep = 0xfffffffeu;   // no key or no door is left
constexpr std::uint32_t kClearStep = 0xfffffffdu;  // a key went into a door

struct Exploration {
  explicit Exploration(const GameState& start) : codec(start), states(codec.words()) {}

  StateCodec codec;
  StateSet states;
  // Only when exploring without a goal: four entries per state, one per
  // direction of kSearchDirections, each a state index or one of the above.
  HugeVector<std::uint32_t> successors;
  SearchOutcome outcome = SearchOutcome::kUnknown;
  std::string moves;      // kFound: the moves to the goal
  std::string limit_hit;  // kUnknown: which limit stopped it
  double seconds = 0.0;
};

// With a goal, explores until the nearest state that meets it. Without one,
// explores every reachable state and keeps every step (the outcome is then
// kNotFound when it finished). A state with no key or no door left can never
// clear and is not explored.
Exploration Explore(const GameState& start, const SearchGoal* goal, const SearchLimits& limits);

}  // namespace pokorin::tools
