// The move rules: aiming a step, resolving it, and the two switch effects.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/board.h"
#include "core/game_state.h"

namespace pokorin {

// What a step did beyond the board, for the game's flow to act on before
// anything else runs: the rules only change the state, the flow plays the
// cue, holds the tick's timer off and runs the stage clear.
struct StepReport {
  // The cue the rule plays: "se5" for a switch, "se3" for a collision, empty
  // for none. The stage clear's cues belong to its sequence.
  std::string_view cue;
  // A switch effect ran; the game's tick timer is held off around it.
  bool switch_fired = false;
  // A key went into a door: the board shows it there, with the player where
  // the key was, and the stage is cleared.
  bool key_into_door = false;
};

// True when a cell holding `num` may be pushed in direction `mu`.
Truth muki(std::int16_t num, std::int16_t mu);

// The code of block `num` after a quarter turn clockwise.
std::int16_t kaiten(std::int16_t num);

// Puts a pest at (ax, ay), margin included.
void ao2(Board& board, std::int16_t ax, std::int16_t ay);

// Sets MoveDirection and the target and beyond cells from the player's cell.
void AimMove(GameState& state, std::int16_t direction);

// Applies the seven rules, in order, to the cells last aimed, and says what
// fired.
StepReport ResolveMove(GameState& state);

// Swaps Tree and Ground over the visible board.
void YellowSwitchEffect(GameState& state);

// Puts pests two cells from the switch at (x, y) in the four directions.
void BlueSwitchEffect(GameState& state, std::int16_t x, std::int16_t y);

}  // namespace pokorin
