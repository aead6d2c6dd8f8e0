#include "content/hint_table.h"
#include "tests/game/game_fixture.h"

namespace pokorin::testing {
namespace {

// A stage 7 of our own on the board, one step from its clear: the key at
// (5, 5), the door at (6, 5), the player at (4, 5).
class StageClearTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartWithoutLoop(7);
    Tick();
    GameState field = OpenField(4, 5);
    field.Board(5, 5) = Key;
    field.Board(6, 5) = Door;
    PutOnBoard(field);
    cues.cues.clear();
    platform.timer_switches.clear();
    platform.sleeps.clear();
  }
};

TEST_F(StageClearTest, ShowsTheKeyInTheDoorThenOpensTheNextStage) {
  HintTable[10].shown = kTrue;  // a stage 8 hint shown earlier in the run
  platform.Press(kKeyRight);
  const std::int64_t start = platform.TickCount();
  Tick();
  EXPECT_EQ(state().CurrentStage, 8);
  EXPECT_EQ(Selector(), "8");
  EXPECT_EQ(state().Board(state().PlayerX, state().PlayerY), PlayerCell);
  EXPECT_EQ(Target(), XY(0, 0));
  EXPECT_EQ(Beyond(), XY(0, 0));
  ASSERT_EQ(cues.Names(), (std::vector<std::string>{"se1", "se2"}));
  EXPECT_EQ(cues.cues[0].time, start);
  EXPECT_EQ(cues.cues[1].time - cues.cues[0].time, 1000);
  EXPECT_EQ(platform.timer_switches, (std::vector<bool>{false, true}));
  EXPECT_EQ(HintTable[10].shown, kTrue);  // a clear resets no hint
  EXPECT_TRUE(state().SkipTick);
  // The arrow held through the sequence does not step in the new stage in
  // this tick, nor in the idle one after it, but in the next.
  const XY start_cell = Player();
  Tick();
  EXPECT_EQ(Player(), start_cell);
}

TEST_F(StageClearTest, ArrowTapsDuringTheSequenceAreForgotten) {
  platform.Press(kKeyRight);
  platform.ReleaseAt(platform.TickCount() + 10, kKeyRight);
  platform.PressAt(platform.TickCount() + 500, kKeyUp);
  platform.ReleaseAt(platform.TickCount() + 520, kKeyUp);
  Tick();
  ASSERT_EQ(state().CurrentStage, 8);
  const std::int16_t direction = state().MoveDirection;
  Tick();  // idle
  Tick();  // reads keys: nothing remembered
  EXPECT_EQ(state().MoveDirection, direction);
  EXPECT_EQ(state().TargetX, 0);
}

TEST_F(StageClearTest, SpaceDuringTheSequenceRestartsTheNewStageInTheSameTick) {
  platform.Press(kKeyRight);
  platform.PressAt(platform.TickCount() + 300, kKeySpace);
  platform.ReleaseAt(platform.TickCount() + 320, kKeySpace);
  HintTable[10].shown = kTrue;
  Tick();
  EXPECT_EQ(state().CurrentStage, 8);
  EXPECT_EQ(HintTable[10].shown, kFalse);
}

TEST_F(StageClearTest, TheLastStageLeadsBackToTheFirst) {
  state().CurrentStage = 35;
  platform.Press(kKeyRight);
  Tick();
  EXPECT_EQ(state().CurrentStage, 1);
  EXPECT_EQ(Selector(), "1");
  EXPECT_EQ(Player(), XY(10, 8));
}

}  // namespace
}  // namespace pokorin::testing
