#include <gtest/gtest.h>

#include <vector>

#include "core/rules.h"
#include "core/undo_history.h"
#include "tests/support/board_fixture.h"

namespace pokorin {
namespace {

using testing::OpenField;

// Steps as the game does: a snapshot before the aim, kept if the step
// changed anything.
void Step(UndoHistory& history, GameState& state, std::int16_t direction) {
  const StepSnapshot before = TakeSnapshot(state);
  AimMove(state, direction);
  ResolveMove(state);
  history.Record(before, state);
}

TEST(UndoHistory, TakesBackChangingStepsNewestFirstWithTheirStepFields) {
  GameState state = OpenField(3, 6);
  state.Board(3, 5) = Tree;
  state.Board(1, 6) = BlueSwitch;  // one of its pests goes into the margin
  UndoHistory history;
  std::vector<StepSnapshot> seen{TakeSnapshot(state)};
  Step(history, state, Up);  // into the tree: nothing changes, nothing kept
  EXPECT_EQ(history.size(), 0u);
  seen.front() = TakeSnapshot(state);  // the refused aim stays as it was
  for (const std::int16_t direction : {Left, Left, Down}) {
    Step(history, state, direction);  // (2, 6), onto the switch at (1, 6), (1, 7)
    seen.push_back(TakeSnapshot(state));
  }
  ASSERT_EQ(history.size(), 3u);
  ASSERT_EQ(state.Board(-1, 6), Pest);
  for (int i = 2; i >= 0; --i) {
    ASSERT_TRUE(history.Undo(state));
    EXPECT_EQ(TakeSnapshot(state), seen[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(state.MoveDirection, Up);
  EXPECT_EQ(state.Board(-1, 6), Tree);
  const StepSnapshot start = TakeSnapshot(state);
  EXPECT_FALSE(history.Undo(state));
  EXPECT_EQ(TakeSnapshot(state), start);
}

TEST(UndoHistory, ARestartIsKeptOnlyWhenItChangedTheBoard) {
  GameState state = OpenField(5, 5);
  const GameState stored = state;
  UndoHistory history;
  auto restart = [&] {
    const StepSnapshot before = TakeSnapshot(state);
    state.Board = stored.Board;
    state.PlayerX = stored.PlayerX;
    state.PlayerY = stored.PlayerY;
    history.Record(before, state);
  };
  restart();  // at the start already
  EXPECT_EQ(history.size(), 0u);
  Step(history, state, Up);
  const StepSnapshot moved = TakeSnapshot(state);
  restart();
  ASSERT_EQ(history.size(), 2u);
  ASSERT_TRUE(history.Undo(state));
  EXPECT_EQ(TakeSnapshot(state), moved);
}

TEST(UndoHistory, KeepsTheNewestStepsUpToItsCapacity) {
  GameState state = OpenField(5, 5);
  UndoHistory history;
  const std::size_t extra = 3;
  std::vector<std::int16_t> columns;
  for (std::size_t i = 0; i < UndoHistory::kCapacity + extra; ++i) {
    columns.push_back(state.PlayerX);
    Step(history, state, i % 2 == 0 ? Right : Left);
  }
  EXPECT_EQ(history.size(), UndoHistory::kCapacity);
  std::size_t undone = 0;
  while (history.Undo(state)) ++undone;
  EXPECT_EQ(undone, UndoHistory::kCapacity);
  // The oldest three steps are gone: the player stops where the fourth began.
  EXPECT_EQ(state.PlayerX, columns[extra]);
  EXPECT_EQ(state.Board(state.PlayerX, state.PlayerY), PlayerCell);
  EXPECT_LT(sizeof(StepSnapshot) * UndoHistory::kCapacity, std::size_t{1} << 20);
}

TEST(UndoHistory, ClearForgetsEverything) {
  GameState state = OpenField(5, 5);
  UndoHistory history;
  Step(history, state, Up);
  history.Clear();
  const StepSnapshot now = TakeSnapshot(state);
  EXPECT_FALSE(history.Undo(state));
  EXPECT_EQ(TakeSnapshot(state), now);
}

}  // namespace
}  // namespace pokorin
