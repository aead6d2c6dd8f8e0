// Which stage is on the board and how a stored stage gets there.
#pragma once

#include <cstdint>

#include "core/game_state.h"

namespace pokorin {

constexpr int kStageCount = 35;

constexpr bool IsStageNumber(int n) { return n >= 1 && n <= kStageCount; }

// Copies stage s (1..35) into the visible board and finds the player in it.
// Leaves CurrentStage, the margin and everything else alone.
void LoadStage(GameState& state, std::int16_t s);

// Loads CurrentStage again.
void RestartStage(GameState& state);

// Moves on to the next stage, after 35 back to 1, and loads it.
void AdvanceStage(GameState& state);

// Makes n (1..35) the current stage and loads it.
void SelectStage(GameState& state, std::int16_t n);

}  // namespace pokorin
