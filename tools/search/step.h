// One step of the player, made by the game's own rules, and what kind of step
// it was, told from the boards before and after it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/game_state.h"

namespace pokorin::tools {

// The order in which every search tries the four directions.
constexpr std::array<std::int16_t, 4> kSearchDirections{Up, Down, Left, Right};

char DirectionLetter(std::int16_t direction);
// 0 for anything but U, D, L, R (either case).
std::int16_t LetterDirection(char letter);

// One step in a direction, as the game makes it: AimMove, then ResolveMove.
// True when the step cleared the stage.
bool StepAndCheckClear(GameState& state, std::int16_t direction);

// Applies moves (U, D, L, R; anything else is skipped) from `state`, stopping
// at a clear. Returns how many moves were applied up to and including the
// clear, or -1 when no clear happened.
int PlayMoves(GameState& state, const std::string& moves);

enum class StepKind {
  kNone,            // the player did not move and nothing changed
  kWalk,            // onto ground
  kPushKey,         // a key one cell on
  kPushBlock,       // a block one cell on, turned
  kBlockIntoBlock,  // a pushed block hit another block: both gone
  kBlockIntoPest,   // a pushed block hit a pest: both gone
  kYellowSwitch,    // onto a yellow switch
  kBlueSwitch,      // onto a blue switch
  kClear,           // a key into a door
};

// What the step from `before` to `after` did. The player's old and new cells
// give the direction; the codes that the target and the cell beyond it held
// before the step tell the kind apart.
StepKind ClassifyStep(const GameState& before, const GameState& after, bool cleared);

constexpr bool IsSwitchStep(StepKind kind) {
  return kind == StepKind::kYellowSwitch || kind == StepKind::kBlueSwitch;
}

}  // namespace pokorin::tools
