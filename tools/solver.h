// Breadth-first search over whole game states, on the game's own rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/game_state.h"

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
  // Optional: a clear counts only when this accepts the board right after
  // the key went in.
  std::function<bool(const GameState&)> accept_clear;
  // Optional: states this rejects are not explored further.
  std::function<bool(const GameState&)> allow_state;
};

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

// Applies moves (U, D, L, R; anything else is skipped) from `start`, stopping
// at a clear. Returns how many moves were applied before the clear, or -1
// when no clear happened.
int PlayMoves(GameState& state, const std::string& moves);

// One step in a direction, as the game makes it; true when it cleared.
bool StepAndCheckClear(GameState& state, std::int16_t direction);

char DirectionLetter(std::int16_t direction);
std::int16_t LetterDirection(char letter);

}  // namespace pokorin::tools
