#include <gtest/gtest.h>

#include "content/hint_table.h"
#include "content/stage_store.h"
#include "core/rules.h"
#include "core/stage_progression.h"
#include "tests/support/recording_host.h"

namespace pokorin {
namespace {

using Events = std::vector<std::string>;

int LeadingIdeographicSpaces(const std::string& text) {
  int count = 0;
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
    StageCellCounter = 0;
    LoadStageData();
    BuildHintTable();
    ResetHintFlags();
    state.CurrentStage = 1;
    state.HintsOn = kTrue;
    LoadStage(state, 1);
  }
  void Step(std::int16_t direction) {
    AimMove(state, direction);
    ResolveMove(state, host);
  }
  GameState state;
  testing::RecordingHost host;
};

const std::string kEntry0 = "message 前方の「ブロック」は上下左右から|　　　　　押すことができるっす。";

TEST_F(HintCheckTest, ShowsOncePerAttemptWhileHintsAreOn) {
  Step(Up);  // (10, 8) -> (10, 7)
  CheckHints(state, host);
  EXPECT_EQ(host.events, (Events{"cue se4", kEntry0}));
  EXPECT_EQ(HintTable[0].shown, kTrue);
  host.events.clear();
  Step(Down);
  CheckHints(state, host);
  Step(Up);
  CheckHints(state, host);
  EXPECT_TRUE(host.events.empty());

  // A restart resets every flag: the same step shows it again.
  ResetHintFlags();
  RestartStage(state);
  Step(Up);
  CheckHints(state, host);
  EXPECT_EQ(host.events, (Events{"cue se4", kEntry0}));
}

TEST_F(HintCheckTest, WithHintsOffNothingShowsUntilTheyAreTurnedOn) {
  state.HintsOn = kFalse;
  Step(Up);
  CheckHints(state, host);
  EXPECT_TRUE(host.events.empty());
  EXPECT_EQ(HintTable[0].shown, kFalse);
  state.HintsOn = 1;  // any nonzero value is true
  CheckHints(state, host);
  EXPECT_EQ(host.events, (Events{"cue se4", kEntry0}));
}

TEST_F(HintCheckTest, MatchesOnlyTheCurrentStage) {
  state.CurrentStage = 3;  // stage 1's board, stage 3's number
  Step(Up);
  CheckHints(state, host);
  EXPECT_TRUE(host.events.empty());
}

TEST_F(HintCheckTest, EachTrapSwitchOfStage18HasItsOwnFlag) {
  state.CurrentStage = 18;
  for (int x : {6, 8, 12}) {
    state.PlayerX = static_cast<std::int16_t>(x);
    state.PlayerY = 6;
    CheckHints(state, host);
    CheckHints(state, host);
  }
  ASSERT_EQ(host.events.size(), 6u);
  for (std::size_t i = 0; i < 6; i += 2) {
    EXPECT_EQ(host.events[i], "cue se4");
    EXPECT_EQ(host.events[i + 1], "message かかったっすね！！！|");
  }
}

}  // namespace
}  // namespace pokorin
