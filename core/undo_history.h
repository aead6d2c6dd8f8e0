// The steps of the stage being played, kept so that they can be taken back
// one at a time, newest first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "core/board.h"
#include "core/game_state.h"

namespace pokorin {

// What a step attempt or a restart may change, and so all that taking it
// back puts back: the whole board, the player and the step's fields.
struct StepSnapshot {
  ::pokorin::Board Board{};
  // PlayerX, PlayerY, MoveDirection, TargetX, TargetY, BeyondX, BeyondY.
  std::array<std::int16_t, 7> Fields{};

  friend bool operator==(const StepSnapshot&, const StepSnapshot&) = default;
};

StepSnapshot TakeSnapshot(const GameState& state);

class UndoHistory {
 public:
  // A snapshot is under 240 bytes, so the history stays under 1 MiB. The
  // longest shortest clear of a stage is about a hundred steps: this keeps
  // any stage's play many times over. Past it the oldest step is forgotten.
  static constexpr std::size_t kCapacity = 4096;

  // Keeps `before` when the board is no longer as it has it; an attempt that
  // changed nothing is nothing to take back.
  void Record(const StepSnapshot& before, const GameState& now);

  // Puts the newest kept snapshot back into `state` and forgets it; false,
  // and `state` untouched, when there is none.
  bool Undo(GameState& state);

  // A stage entered afresh: nothing before this can be taken back.
  void Clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }

 private:
  std::deque<StepSnapshot> entries_;
};

}  // namespace pokorin
