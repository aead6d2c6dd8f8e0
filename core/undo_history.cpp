#include "core/undo_history.h"

namespace pokorin {

StepSnapshot TakeSnapshot(const GameState& state) {
  return {state.Board,   state.PlayerX, state.PlayerY, state.MoveDirection,
          state.TargetX, state.TargetY, state.BeyondX, state.BeyondY};
}

void UndoHistory::Record(const StepSnapshot& before, const GameState& now) {
  if (before.Board == now.Board && before.PlayerX == now.PlayerX && before.PlayerY == now.PlayerY) return;
  if (entries_.size() == kCapacity) entries_.pop_front();
  entries_.push_back(before);
}

bool UndoHistory::Undo(GameState& state) {
  if (entries_.empty()) return false;
  const StepSnapshot& last = entries_.back();
  state.Board = last.Board;
  state.PlayerX = last.PlayerX;
  state.PlayerY = last.PlayerY;
  state.MoveDirection = last.MoveDirection;
  state.TargetX = last.TargetX;
  state.TargetY = last.TargetY;
  state.BeyondX = last.BeyondX;
  state.BeyondY = last.BeyondY;
  entries_.pop_back();
  return true;
}

}  // namespace pokorin
