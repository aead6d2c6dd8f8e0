/*
 * Checks the hint texts and their cells, then CheckHints against a real GameState on stage 1's
 * board. HintTable is a global whose shown flags change whenever a hint comes up, so the fixture
 * builds the table and resets the flags before each test. A test moves the player with Step, or
 * sets the position directly, and Check turns the hint found into its table index.
 */
#include <gtest/gtest.h>

#include "content/hint_table.h"
#include "content/stage_store.h"
#include "core/rules.h"
#include "core/stage_progression.h"

namespace pokorin {
namespace {

int LeadingIdeographicSpaces(const std::string& text) {
  int count = 0;
  // U+3000 takes 3 bytes in UTF-8, hence the step of 3. At the end of the text compare sees an
  // empty piece, which differs, so the loop stops there and i never passes the end.
  for (std::size_t i = 0; text.compare(i, 3, "\u3000") == 0; i += 3) ++count;
  return count;
}

TEST(HintTable, TextsKeepTheirIndentsAndStandAtTheirCells) {
  BuildHintTable();
  // Leading U+3000 of every second line, by index.
  const int indents[kHintCount] = {5, 7, 4, 4, 6, 3, 5, 0, 7, 2, 2, 2, 4, 6, 4, 0, 0, 8, 1, 4, 3, 2,
                                   0, 0, 0, 0, 0, 0, 0, 3, 4, 2, 5, 7, 0, 0, 0, 10, 7, 1, 0, 8, 8, 5};
  for (int i = 0; i < kHintCount; ++i) {
    const HintEntry& entry = HintTable[static_cast<std::size_t>(i)];
    EXPECT_EQ(LeadingIdeographicSpaces(entry.line2), indents[i]) << i;
    EXPECT_EQ(LeadingIdeographicSpaces(entry.line1), 0) << i;
    EXPECT_TRUE(IsStageNumber(entry.stage)) << i;
    // Compares each pair once. Two hints on one cell of the same stage would compete for the same
    // step.
    for (int j = 0; j < i; ++j) {
      const HintEntry& other = HintTable[static_cast<std::size_t>(j)];
      EXPECT_FALSE(other.stage == entry.stage && other.x == entry.x && other.y == entry.y) << i << " " << j;
    }
  }
  EXPECT_EQ(HintTable[16].line2, "ときは、\u3000\u3000\u3000－－＞（続く）");
  for (int i : {24, 25, 26, 27, 28}) {
    EXPECT_EQ(HintTable[static_cast<std::size_t>(i)].line1, "かかったっすね！！！") << i;
    EXPECT_EQ(HintTable[static_cast<std::size_t>(i)].line2, "") << i;
  }
  EXPECT_EQ(HintTable[0].line1, "前方の「ブロック」は上下左右から");
  EXPECT_EQ(HintTable[43].line2, "\u3000\u3000\u3000\u3000\u3000難しいっす－－－－！");
}

class HintCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildStageStore();
    BuildHintTable();
    ResetHintFlags();
    state.CurrentStage = 1;
    state.HintsOn = kTrue;
    LoadStage(state, 1);
  }
  void Step(std::int16_t direction) {
    AimMove(state, direction);
    ResolveMove(state);
  }
  // The index of the hint the check comes up with, or -1 for none.
  int Check() {
    const HintEntry* hint = CheckHints(state);
    // The subtraction gives an index only because CheckHints returns a pointer into HintTable
    // itself.
    return hint ? static_cast<int>(hint - HintTable.data()) : -1;
  }
  GameState state;
};

TEST_F(HintCheckTest, ShowsOncePerAttemptWhileHintsAreOn) {
  Step(Up);  // (10, 8) -> (10, 7)
  EXPECT_EQ(Check(), 0);
  EXPECT_EQ(HintTable[0].shown, kTrue);
  EXPECT_EQ(Check(), -1);
  Step(Down);
  EXPECT_EQ(Check(), -1);
  Step(Up);
  EXPECT_EQ(Check(), -1);

  // A restart resets every flag: the same step shows it again.
  ResetHintFlags();
  RestartStage(state);
  Step(Up);
  EXPECT_EQ(Check(), 0);
}

TEST_F(HintCheckTest, WithHintsOffNothingShowsUntilTheyAreTurnedOn) {
  state.HintsOn = kFalse;
  Step(Up);
  EXPECT_EQ(Check(), -1);
  EXPECT_EQ(HintTable[0].shown, kFalse);
  state.HintsOn = 1;  // any nonzero value is true
  // The hint shows without another step: the check made while hints were off did not use up its
  // flag.
  EXPECT_EQ(Check(), 0);
}

TEST_F(HintCheckTest, MatchesOnlyTheCurrentStage) {
  state.CurrentStage = 3;  // stage 1's board, stage 3's number
  Step(Up);
  EXPECT_EQ(Check(), -1);
}

TEST_F(HintCheckTest, EachTrapSwitchOfStage18HasItsOwnFlag) {
  state.CurrentStage = 18;
  std::vector<int> shown;
  // The three cells lie in row 6 and belong to entries 26, 27 and 28. Each is checked twice, so
  // the -1 after each index shows that only that entry's flag was spent.
  for (int x : {6, 8, 12}) {
    state.PlayerX = static_cast<std::int16_t>(x);
    state.PlayerY = 6;
    shown.push_back(Check());
    shown.push_back(Check());
  }
  EXPECT_EQ(shown, (std::vector<int>{26, -1, 27, -1, 28, -1}));
}

}  // namespace
}  // namespace pokorin
