// Small boards for rule tests: an open field of ground with the player on it.
#pragma once

#include "core/board.h"
#include "core/game_state.h"

namespace pokorin::testing {

inline GameState OpenField(int player_x, int player_y, CellCode floor = Ground) {
  GameState state;
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) state.Board(x, y) = floor;
  }
  state.Board(player_x, player_y) = PlayerCell;
  state.PlayerX = static_cast<std::int16_t>(player_x);
  state.PlayerY = static_cast<std::int16_t>(player_y);
  return state;
}

// How many visible cells hold `code`.
inline int CountVisible(const GameState& state, CellCode code) {
  int count = 0;
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) count += state.Board(x, y) == code;
  }
  return count;
}

}  // namespace pokorin::testing
