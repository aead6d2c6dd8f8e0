/*
 * Copies stored stages onto the visible board. Restarting, advancing and selecting all go through
 * LoadStage, and the latter two set CurrentStage first so that a restart loads the same stage.
 */
#include "core/stage_progression.h"

#include <cassert>

#include "core/stage_table.h"

namespace pokorin {

void LoadStage(GameState& state, std::int16_t s) {
  // No caller passes anything else; the store has no other stages to read.
  assert(IsStageNumber(s));
  // With asserts compiled out, a bad number leaves the state as it was.
  if (!IsStageNumber(s)) return;
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      const CellCode code = static_cast<CellCode>(StageStore(s, x, y));
      state.Board(x, y) = code;
      if (code == PlayerCell) {
        state.PlayerX = static_cast<std::int16_t>(x);
        state.PlayerY = static_cast<std::int16_t>(y);
      }
    }
  }
}

void RestartStage(GameState& state) { LoadStage(state, state.CurrentStage); }

void AdvanceStage(GameState& state) {
  // Held as an int: 35 gives 36, which wraps to 1.
  int next = state.CurrentStage + 1;
  if (next > kStageCount) next = 1;
  state.CurrentStage = static_cast<std::uint8_t>(next);
  LoadStage(state, state.CurrentStage);
}

void SelectStage(GameState& state, std::int16_t n) {
  assert(IsStageNumber(n));
  if (!IsStageNumber(n)) return;
  state.CurrentStage = static_cast<std::uint8_t>(n);
  LoadStage(state, n);
}

}  // namespace pokorin
