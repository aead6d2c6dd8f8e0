/*
 * Checks how stages reach the game state by loading, restarting, advancing and selecting. The
 * fixture builds the stage store and makes stage 1 current but loads no board, so each test makes
 * its first load itself. The board is then compared with the store, and the player's position with
 * known start cells.
 */
#include <gtest/gtest.h>

#include "content/stage_store.h"
#include "core/rules.h"
#include "core/stage_progression.h"

namespace pokorin {
namespace {

class StageProgressionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildStageStore();
    state.CurrentStage = 1;
  }

  // Margin cells are left out on purpose, since a restart does not reset them.
  bool VisibleBoardIsStored(int stage) const {
    for (int x = 1; x <= kBoardColumns; ++x) {
      for (int y = 1; y <= kBoardRows; ++y) {
        if (state.Board(x, y) != StageStore(stage, x, y)) return false;
      }
    }
    return true;
  }

  GameState state;
};

TEST_F(StageProgressionTest, LoadCopiesTheStageAndFindsThePlayer) {
  state.MoveDirection = Up;
  state.TargetX = 3;
  LoadStage(state, 12);
  EXPECT_TRUE(VisibleBoardIsStored(12));
  EXPECT_EQ(state.PlayerX, 9);
  EXPECT_EQ(state.PlayerY, 9);
  EXPECT_EQ(state.Board(state.PlayerX, state.PlayerY), PlayerCell);
  // LoadStage fills the board and the player's position only. The current stage and the last aim
  // stay as they were, so a caller that changes stage has to set CurrentStage too.
  EXPECT_EQ(state.CurrentStage, 1);
  EXPECT_EQ(state.MoveDirection, Up);
  EXPECT_EQ(state.TargetX, 3);
}

TEST_F(StageProgressionTest, RestartUndoesPlayButNotTheMargin) {
  state.CurrentStage = 12;
  // RestartStage takes the stage from CurrentStage, so that must be set first.
  RestartStage(state);
  // Two steps up from (9, 9), then onto the blue switch at (9, 6).
  for (int i = 0; i < 3; ++i) {
    AimMove(state, Up);
    ResolveMove(state);
  }
  ASSERT_EQ(state.PlayerY, 6);
  // The switch in row 6 puts a pest in row 4, so the restart has a real change to undo.
  ASSERT_EQ(state.Board(9, 4), Pest);
  state.Board(-1, 4) = Pest;  // as a switch in column 1 would leave it
  RestartStage(state);
  EXPECT_TRUE(VisibleBoardIsStored(12));
  EXPECT_EQ(state.PlayerX, 9);
  EXPECT_EQ(state.PlayerY, 9);
  EXPECT_EQ(state.CurrentStage, 12);
  EXPECT_EQ(state.Board(-1, 4), Pest);
  EXPECT_EQ(state.Board.OutsideCell(), Tree);
}

TEST_F(StageProgressionTest, AdvanceGoesOnAndWrapsAfterTheLastStage) {
  state.CurrentStage = 7;
  AdvanceStage(state);
  EXPECT_EQ(state.CurrentStage, 8);
  EXPECT_TRUE(VisibleBoardIsStored(8));
  state.CurrentStage = 35;
  AdvanceStage(state);
  EXPECT_EQ(state.CurrentStage, 1);
  EXPECT_TRUE(VisibleBoardIsStored(1));
  EXPECT_EQ(state.PlayerX, 10);
  EXPECT_EQ(state.PlayerY, 8);
}

TEST_F(StageProgressionTest, SelectMakesTheStageCurrent) {
  SelectStage(state, 17);
  EXPECT_EQ(state.CurrentStage, 17);
  EXPECT_TRUE(VisibleBoardIsStored(17));
  EXPECT_EQ(state.PlayerX, 2);
  EXPECT_EQ(state.PlayerY, 9);
  const Board first = state.Board;
  SelectStage(state, 17);
  EXPECT_EQ(state.Board, first);
}

}  // namespace
}  // namespace pokorin
