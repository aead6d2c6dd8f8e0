#include "core/undo_history.h"

namespace pokorin {

namespace {

// The snapshot's fields, in its order: one list for taking and putting back.
constexpr std::array<std::int16_t GameState::*, 7> kStepFields{
    &GameState::PlayerX, &GameState::PlayerY, &GameState::MoveDirection, &GameState::TargetX,
    &GameState::TargetY, &GameState::BeyondX, &GameState::BeyondY};

}  // namespace

StepSnapshot TakeSnapshot(const GameState& state) {
  StepSnapshot snapshot{state.Board, {}};
  for (std::size_t i = 0; i < kStepFields.size(); ++i) snapshot.Fields[i] = state.*kStepFields[i];
  return snapshot;
}

void UndoHistory::Record(const StepSnapshot& before, const GameState& now) {
  // The player never moves without its PlayerCell: the board tells it all.
  if (before.Board == now.Board) return;
  if (entries_.size() == kCapacity) entries_.pop_front();
  entries_.push_back(before);
}

bool UndoHistory::Undo(GameState& state) {
  if (entries_.empty()) return false;
  const StepSnapshot& last = entries_.back();
  state.Board = last.Board;
  for (std::size_t i = 0; i < kStepFields.size(); ++i) state.*kStepFields[i] = last.Fields[i];
  entries_.pop_back();
  return true;
}

}  // namespace pokorin
