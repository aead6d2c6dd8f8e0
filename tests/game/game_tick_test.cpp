#include <functional>

#include "content/hint_table.h"
#include "tests/game/game_fixture.h"

namespace pokorin::testing {
namespace {

// Stage 1 starts the player at (10, 8): ground above, below, left and right,
// and a tree two cells right at (12, 8).
class GameTickTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    StartWithoutLoop(1);
    Tick();  // the first tick only draws: nothing is down yet
    platform.sleeps.clear();
    platform.queries.clear();
  }
};

TEST_F(GameTickTest, ATickWithNoKeyQueriesElevenTimesAndChangesNothing) {
  const Board before = state().Board;
  Tick();
  EXPECT_EQ(platform.queries, (std::vector<int>{38, 40, 37, 39, 38, 40, 37, 39, 32, 27, 9}));
  EXPECT_EQ(state().Board, before);
  EXPECT_TRUE(platform.sleeps.empty());
}

TEST_F(GameTickTest, OnlyATickThatFindsNothingLetsTheTimerRest) {
  platform.rests = 0;
  Tick();
  EXPECT_EQ(platform.rests, 1);
  // A key held, the step's redraw, the idle tick after it, a hint: no rest.
  platform.Press(kKeyUp);
  Tick();
  platform.Release(kKeyUp);
  Tick();  // redraws, shows the hint at (10, 7), reads no keys
  EXPECT_EQ(platform.rests, 1);
  Tick();  // nothing down, nothing remembered
  EXPECT_EQ(platform.rests, 2);
  platform.Press(kKeySpace);
  platform.Release(kKeySpace);
  Tick();  // a remembered press is something to do
  EXPECT_EQ(platform.rests, 2);
}

TEST_F(GameTickTest, ATapAimsWithoutStepping) {
  form->Combo1->setEditText("7");
  platform.Press(kKeyRight);
  platform.Release(kKeyRight);
  Tick();
  EXPECT_EQ(Player(), XY(10, 8));
  EXPECT_EQ(state().MoveDirection, Right);
  EXPECT_EQ(Target(), XY(11, 8));
  EXPECT_EQ(Beyond(), XY(12, 8));
  EXPECT_EQ(Selector(), "7");
  EXPECT_FALSE(state().SkipTick);
  EXPECT_TRUE(platform.sleeps.empty());
}

TEST_F(GameTickTest, HeldKeysStepInTheirOrderOfPriority) {
  struct Case {
    const char* name;
    std::vector<int> held;
    std::vector<int> tapped;
    XY player;
  };
  const Case cases[] = {
      {"up and left held: up", {kKeyUp, kKeyLeft}, {}, {10, 7}},
      {"left tapped, right held: left", {kKeyRight}, {kKeyLeft}, {9, 8}},
      {"right held", {kKeyRight}, {}, {11, 8}},
      {"down held", {kKeyDown}, {}, {10, 9}},
  };
  for (const Case& c : cases) {
    SelectStage(state(), 1);
    for (int key : c.tapped) {
      platform.Press(key);
      platform.Release(key);
    }
    for (int key : c.held) platform.Press(key);
    Tick();
    EXPECT_EQ(Player(), c.player) << c.name;
    for (int key : c.held) platform.Release(key);
    Tick();  // the idle tick after the step
    Tick();  // forgets the released keys' memory
  }
}

TEST_F(GameTickTest, AStepAgainstATreeStillWritesTheSelectorRedrawsAndPauses) {
  // Two steps right: (11, 8), then into the tree at (12, 8).
  platform.Press(kKeyRight);
  Tick();
  Tick();
  ASSERT_EQ(Player(), XY(11, 8));
  form->Combo1->setEditText("25");
  platform.sleeps.clear();
  Tick();
  EXPECT_EQ(Player(), XY(11, 8));
  EXPECT_EQ(Selector(), "1");
  EXPECT_TRUE(state().NeedRedraw);
  EXPECT_TRUE(state().SkipTick);
  EXPECT_EQ(platform.sleeps, std::vector<int>{100});
  // The next tick draws and reads no keys.
  platform.queries.clear();
  Tick();
  EXPECT_TRUE(platform.queries.empty());
  EXPECT_FALSE(state().NeedRedraw);
  EXPECT_FALSE(state().SkipTick);
}

TEST_F(GameTickTest, SpaceWithAnArrowHeldKeepsThePlayerAtTheStart) {
  platform.Press(kKeyUp);
  platform.Press(kKeySpace);
  for (int i = 0; i < 6; ++i) {
    Tick();
    EXPECT_EQ(Player(), XY(10, 8)) << i;
  }
}

TEST_F(GameTickTest, TabHeldTogglesOncePerTickThatReachesIt) {
  platform.Press(kKeyTab);
  Tick();
  EXPECT_FALSE(state().HintsOn);
  EXPECT_TRUE(form->commentOFF->isVisibleTo(form.get()));
  EXPECT_EQ(platform.sleeps, std::vector<int>{200});
  Tick();
  EXPECT_TRUE(state().HintsOn);
  EXPECT_TRUE(form->commentON->isVisibleTo(form.get()));
  // A tap during the pause is forgotten by the second look at Tab.
  platform.Release(kKeyTab);
  platform.PressAt(platform.TickCount() + 50, kKeyTab);
  platform.ReleaseAt(platform.TickCount() + 60, kKeyTab);
  platform.Press(kKeyTab);
  platform.Release(kKeyTab);
  Tick();
  EXPECT_FALSE(state().HintsOn);
  Tick();
  EXPECT_FALSE(state().HintsOn);
}

TEST_F(GameTickTest, EscapeAnsweredNoAndStillHeldAsksAgain) {
  platform.Press(kKeyEscape);
  Tick();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].first, "終了しますか？");
  EXPECT_EQ(platform.boxes[0].second, "「ぽこりん！」");
  Tick();
  EXPECT_EQ(platform.boxes.size(), 2u);
  platform.Release(kKeyEscape);
  Tick();
  EXPECT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(Player(), XY(10, 8));
}

TEST_F(GameTickTest, AHintShowsAtTheTickAfterTheStepOntoItsCell) {
  platform.Press(kKeyUp);
  Tick();  // steps onto (10, 7)
  platform.Release(kKeyUp);
  EXPECT_TRUE(cues.cues.empty());
  Tick();
  ASSERT_EQ(cues.Names(), std::vector<std::string>{"se4"});
  EXPECT_EQ(HintTable[0].shown, kTrue);
  // Seven frames of 200 ms hold the tick.
  EXPECT_EQ(platform.sleeps, (std::vector<int>{100, 200, 200, 200, 200, 200, 200, 200}));
}

}  // namespace
}  // namespace pokorin::testing
