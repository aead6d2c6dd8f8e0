// Random play over the stored stages must keep the board's invariants.
#include <gtest/gtest.h>

#include <random>

#include "content/stage_store.h"
#include "core/rules.h"
#include "core/stage_progression.h"
#include "tests/support/board_fixture.h"

namespace pokorin {
namespace {

// Clears as the game's sequence does to the board: the key goes in, the
// board is wiped, the step's cells reset and the next stage loaded.
class ClearingHost : public GameHost {
 public:
  void PlayCue(std::string_view) override {}
  void SetTimer1Enabled(bool) override {}
  void ShowMessage(std::string_view, std::string_view) override {}
  void StageClearSequence(GameState& state) override {
    KeyIntoDoorWrites(state);
    for (int x = 1; x <= kBoardColumns; ++x) {
      for (int y = 1; y <= kBoardRows; ++y) state.Board(x, y) = Tree;
    }
    state.PlayerX = state.PlayerY = 1;
    state.TargetX = state.TargetY = state.BeyondX = state.BeyondY = 0;
    AdvanceStage(state);
    ++clears;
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
  StageCellCounter = 0;
  LoadStageData();
  GameState state;
  state.CurrentStage = 1;
  LoadStage(state, 1);
  ClearingHost host;
  std::mt19937 random(20261220);
  const std::int16_t directions[] = {Up, Down, Left, Right};
  const std::int16_t given[] = {1, 12, 17};
  for (int step = 0; step < 200000; ++step) {
    const unsigned roll = random() % 1000;
    if (roll < 3) {
      RestartStage(state);
    } else if (roll < 5) {
      SelectStage(state, static_cast<std::int16_t>(1 + random() % kStageCount));
    } else if (roll < 7) {
      SelectStage(state, given[random() % 3]);
    } else {
      AimMove(state, directions[random() % 4]);
      ResolveMove(state, host);
    }
    ExpectInvariants(state, step);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(Invariants, HoldThroughEveryClearOfTheGivenStages) {
  StageCellCounter = 0;
  LoadStageData();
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
    ClearingHost host;
    for (const char* m = moves; *m; ++m) {
      AimMove(state, *m == 'U' ? Up : *m == 'D' ? Down : *m == 'L' ? Left : Right);
      ResolveMove(state, host);
      ExpectInvariants(state, static_cast<int>(m - moves));
    }
    EXPECT_EQ(host.clears, 1) << stage;
    EXPECT_EQ(state.CurrentStage, stage + 1);
  }
}

}  // namespace
}  // namespace pokorin
