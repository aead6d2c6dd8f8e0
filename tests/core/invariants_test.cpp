// Random play over the stored stages must keep the board's invariants.
#include <gtest/gtest.h>

#include <random>

#include "content/stage_store.h"
#include "core/rules.h"
#include "core/stage_progression.h"
#include "tests/support/board_fixture.h"

namespace pokorin {
namespace {

// A step as the game makes it, as far as the board goes: a key into a door
// brings on the next stage.
struct Stepper {
  // AimMove must come first: it stores the direction and the cells ahead in the state, and
  // ResolveMove is given nothing else to work from. AdvanceStage loads the next board at once, so
  // the step after a clear already plays there.
  void Step(GameState& state, std::int16_t direction) {
    AimMove(state, direction);
    if (ResolveMove(state).key_into_door) {
      AdvanceStage(state);
      ++clears;
    }
  }
  int clears = 0;
};

void ExpectInvariants(const GameState& state, int step) {
  ASSERT_GE(state.PlayerX, 1) << step;
  ASSERT_LE(state.PlayerX, kBoardColumns) << step;
  ASSERT_GE(state.PlayerY, 1) << step;
  ASSERT_LE(state.PlayerY, kBoardRows) << step;
  ASSERT_EQ(state.Board(state.PlayerX, state.PlayerY), PlayerCell) << step;
  ASSERT_EQ(testing::CountVisible(state, PlayerCell), 1) << step;
  ASSERT_EQ(state.Board.OutsideCell(), Tree) << step;
  ASSERT_GE(state.CurrentStage, 1) << step;
  ASSERT_LE(state.CurrentStage, kStageCount) << step;
}

TEST(Invariants, HoldThroughRandomStepsRestartsAndStageChanges) {
  BuildStageStore();
  GameState state;
  state.CurrentStage = 1;
  LoadStage(state, 1);
  Stepper stepper;
  // The fixed seed repeats the same run, so the step number in a failure message can be reached
  // again.
  std::mt19937 random(20261220);
  const std::int16_t directions[] = {Up, Down, Left, Right};
  const std::int16_t given[] = {1, 12, 17};
  for (int step = 0; step < 200000; ++step) {
    const unsigned roll = random() % 1000;
    // Of the 1000 possible rolls, 0 to 2 restart, 3 and 4 pick a stage from 1 to kStageCount, 5
    // and 6 pick one of the three given stages, and the other 993 make a step.
    if (roll < 3) {
      RestartStage(state);
    } else if (roll < 5) {
      SelectStage(state, static_cast<std::int16_t>(1 + random() % kStageCount));
    } else if (roll < 7) {
      SelectStage(state, given[random() % 3]);
    } else {
      stepper.Step(state, directions[random() % 4]);
    }
    ExpectInvariants(state, step);
    // An ASSERT returns only from ExpectInvariants, so the loop has to look for a fatal failure
    // itself.
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(Invariants, HoldThroughEveryClearOfTheGivenStages) {
  BuildStageStore();
  // Shortest clears of the three stages given in full.
  const std::pair<int, const char*> clears[] = {
      {1, "UUUUULLULLDLLDDDDRRRDDLURULLULDDDLLUUUUUU"},
      {12, "UUUURUULLLLULDRDLULLDLDURURDDDDDRDLL"},
      {17, "UUUUUUURDDDDDDDRUUUUUUURRDDDDDDDRRRRUUULDLUU"},
  };
  for (const auto& [stage, moves] : clears) {
    GameState state;
    state.CurrentStage = static_cast<std::uint8_t>(stage);
    LoadStage(state, static_cast<std::int16_t>(stage));
    Stepper stepper;
    for (const char* m = moves; *m; ++m) {
      stepper.Step(state, *m == 'U' ? Up : *m == 'D' ? Down : *m == 'L' ? Left : Right);
      ExpectInvariants(state, static_cast<int>(m - moves));
    }
    // One clear for the whole string. The highest stage here is 17, so stage + 1 stays clear of
    // the wrap after the last stage.
    EXPECT_EQ(stepper.clears, 1) << stage;
    EXPECT_EQ(state.CurrentStage, stage + 1);
  }
}

}  // namespace
}  // namespace pokorin
