// The move rules: aiming a step, resolving it, and the two switch effects.
#pragma once

#include <cstdint>

#include "core/board.h"
#include "core/game_host.h"
#include "core/game_state.h"

namespace pokorin {

// True when a cell holding `num` may be pushed in direction `mu`.
Truth muki(std::int16_t num, std::int16_t mu);

// The code of block `num` after a quarter turn clockwise.
std::int16_t kaiten(std::int16_t num);

// Puts a pest at (ax, ay), margin included.
void ao2(Board& board, std::int16_t ax, std::int16_t ay);

// Sets MoveDirection and the target and beyond cells from the player's cell.
void AimMove(GameState& state, std::int16_t direction);

// Applies the seven rules, in order, to the cells last aimed.
void ResolveMove(GameState& state, GameHost& host);

// Swaps Tree and Ground over the visible board.
void YellowSwitchEffect(GameState& state, GameHost& host);

// Puts pests two cells from the switch at (x, y) in the four directions.
void BlueSwitchEffect(GameState& state, GameHost& host, std::int16_t x, std::int16_t y);

// The writes of the key-into-door rule, made by the stage-clear sequence after
// its panel redraw and cue: the player moves into the key's cell and the door
// shows the key.
void KeyIntoDoorWrites(GameState& state);

}  // namespace pokorin
