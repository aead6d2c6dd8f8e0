// The tick's edge cases, as one table: each case runs on a fresh game with
// stage 1 on the board and its first tick done.
#include <functional>
#include <ostream>

#include "content/hint_table.h"
#include "tests/game/game_fixture.h"

namespace pokorin::testing {
namespace {

// Declared ahead because the two types need each other: a case's function takes the fixture by
// reference, and the fixture's parameter type is the case.
class GameTickTest;

struct TickCase {
  const char* name;
  // Gets the live fixture, already past its SetUp, and reaches the game through the fixture's
  // public members.
  std::function<void(GameTickTest&)> run;
};

// Names the case where a test's listing would show its bytes.
void PrintTo(const TickCase& tick_case, std::ostream* out) { *out << tick_case.name; }

// Stage 1 starts the player at (10, 8): ground above, below, left and right,
// and a tree two cells right at (12, 8); (10, 7) is a hint's cell.
class GameTickTest : public GameTest, public ::testing::WithParamInterface<TickCase> {
 public:
  // The order matters: the base builds the form and game that StartWithoutLoop touches, and the
  // first tick uses up the pending redraw. The records are emptied last, so a case counts its own
  // sleeps, queries and rests from zero.
  void SetUp() override {
    GameTest::SetUp();
    StartWithoutLoop(1);
    Tick();  // the first tick only draws: nothing is down yet
    platform.sleeps.clear();
    platform.queries.clear();
    platform.rests = 0;
  }
  // No tick runs between the two calls, so the next one finds the key up and has just the
  // remembered press to go on.
  void Tap(int key) {
    platform.Press(key);
    platform.Release(key);
  }
};

using T = GameTickTest;
using XY = GameTest::XY;

// The lambdas capture nothing; all they use comes in through `t`, so a case does not depend on the
// ones before it in the table.
const TickCase kTickCases[] = {
    {"NoKeyQueriesElevenKeysThenTheUndoKeysAndChangesNothing",
     [](T& t) {
       const Board before = t.state().Board;
       t.Tick();
       // The four arrows are asked about twice. The first round empties a tap's memory, so in the
       // second an arrow answers only if it is held; that is how a tap can aim without stepping.
       EXPECT_EQ(t.platform.queries, (std::vector<int>{38, 40, 37, 39, 38, 40, 37, 39, 32, 27, 9, 8, 90}));
       EXPECT_EQ(t.state().Board, before);
       EXPECT_TRUE(t.platform.sleeps.empty());
       EXPECT_EQ(t.platform.rests, 1);  // and lets the timer rest
     }},
    {"ATapAimsWithoutStepping",
     [](T& t) {
       t.form->Combo1->setEditText("7");
       t.Tap(kKeyRight);
       t.Tick();
       EXPECT_EQ(t.Player(), XY(10, 8));
       EXPECT_EQ(t.state().MoveDirection, Right);
       EXPECT_EQ(t.Target(), XY(11, 8));
       // Beyond lies one cell past the target in the same direction: from x = 10, Right gives a
       // target at 11 and beyond at 12.
       EXPECT_EQ(t.Beyond(), XY(12, 8));
       EXPECT_EQ(t.Selector(), "7");
       EXPECT_FALSE(t.state().SkipTick);
       EXPECT_FALSE(t.state().NeedRedraw);
       EXPECT_TRUE(t.platform.sleeps.empty());
     }},
    {"UpAndLeftHeldStepUp",
     [](T& t) {
       t.platform.Press(kKeyUp);
       t.platform.Press(kKeyLeft);
       // Both arrows are down, and Up (38) is asked about before Left (37), so Up decides the
       // direction.
       t.Tick();
       EXPECT_EQ(t.Player(), XY(10, 7));
     }},
    {"LeftTappedWithRightHeldStepsLeft",
     [](T& t) {
       t.Tap(kKeyLeft);
       t.platform.Press(kKeyRight);
       // The tap chooses the direction and the held Right supplies the step, so the player goes
       // from x = 10 to 9, against the key that is down.
       t.Tick();
       EXPECT_EQ(t.Player(), XY(9, 8));
     }},
    {"AStepAgainstATreeStillWritesTheSelectorRedrawsAndPauses",
     [](T& t) {
       t.platform.Press(kKeyRight);
       t.Tick();  // to (11, 8)
       t.Tick();  // idle
       ASSERT_EQ(t.Player(), XY(11, 8));
       // A text that differs from the current stage makes the rewrite to "1" visible even though
       // the player cannot move.
       t.form->Combo1->setEditText("25");
       t.platform.sleeps.clear();
       t.Tick();  // into the tree at (12, 8)
       EXPECT_EQ(t.Player(), XY(11, 8));
       EXPECT_EQ(t.Selector(), "1");
       EXPECT_TRUE(t.state().NeedRedraw);
       EXPECT_TRUE(t.state().SkipTick);
       EXPECT_EQ(t.platform.sleeps, std::vector<int>{100});
       // Emptied so that the empty list checked below proves the idle tick asked about no key at
       // all.
       t.platform.queries.clear();
       t.Tick();  // draws and reads no keys
       EXPECT_TRUE(t.platform.queries.empty());
       EXPECT_FALSE(t.state().NeedRedraw);
       EXPECT_FALSE(t.state().SkipTick);
     }},
    {"SpaceWithAnArrowHeldKeepsThePlayerAtTheStart",
     [](T& t) {
       t.platform.Press(kKeyUp);
       t.platform.Press(kKeySpace);
       // Space is asked about after the arrows, so the restart has the last word in a tick.
       // Checking after each of six ticks also catches a step that a later tick would have taken
       // back.
       for (int i = 0; i < 6; ++i) {
         t.Tick();
         EXPECT_EQ(t.Player(), XY(10, 8)) << i;
       }
     }},
    {"SpaceTappedDuringTheIdleTickRestartsAtTheNext",
     [](T& t) {
       t.platform.Press(kKeyUp);
       t.Tick();  // steps up
       t.platform.Release(kKeyUp);
       t.Tap(kKeySpace);
       // With no query made, nothing empties the memory of Space, which therefore lasts until the
       // tick after this one.
       t.Tick();  // idle: reads no keys
       EXPECT_EQ(t.Player(), XY(10, 7));
       t.Tick();
       EXPECT_EQ(t.Player(), XY(10, 8));
     }},
    {"TabHeldTogglesOncePerTickThatReachesIt",
     [](T& t) {
       t.platform.Press(kKeyTab);
       t.Tick();
       EXPECT_FALSE(t.state().HintsOn);
       EXPECT_TRUE(t.form->commentOFF->isVisibleTo(t.form.get()));
       EXPECT_EQ(t.platform.sleeps, std::vector<int>{200});
       // A toggle leaves no idle tick behind it, so the held key turns the hints from off back to
       // on right here.
       t.Tick();
       EXPECT_TRUE(t.state().HintsOn);
       EXPECT_TRUE(t.form->commentON->isVisibleTo(t.form.get()));
     }},
    {"ATabTappedDuringTheTabPauseIsForgotten",
     [](T& t) {
       t.Tap(kKeyTab);
       // The second tap falls at 50 to 60 ms, inside the 200 ms pause that follows the toggle.
       // Were it remembered, the second tick would switch the hints on again.
       t.platform.PressAt(t.platform.TickCount() + 50, kKeyTab);
       t.platform.ReleaseAt(t.platform.TickCount() + 60, kKeyTab);
       t.Tick();
       EXPECT_FALSE(t.state().HintsOn);
       t.Tick();
       EXPECT_FALSE(t.state().HintsOn);
     }},
    {"EscapeAnsweredNoAndStillHeldAsksAgain",
     [](T& t) {
       t.platform.Press(kKeyEscape);
       t.Tick();
       ASSERT_EQ(t.platform.boxes.size(), 1u);
       EXPECT_EQ(t.platform.boxes[0].first, "終了しますか？");
       EXPECT_EQ(t.platform.boxes[0].second, "「ぽこりん！」");
       // No answer was queued, so the first box counted as No; the key is still down and the
       // question comes back.
       t.Tick();
       EXPECT_EQ(t.platform.boxes.size(), 2u);
       t.platform.Release(kKeyEscape);
       t.Tick();
       EXPECT_EQ(t.platform.boxes.size(), 2u);
     }},
    {"AHintShowsAtTheTickAfterTheStepOntoItsCell",
     [](T& t) {
       t.platform.Press(kKeyUp);
       t.Tick();  // steps onto (10, 7)
       t.platform.Release(kKeyUp);
       EXPECT_TRUE(t.cues.cues.empty());
       t.Tick();
       ASSERT_EQ(t.cues.Names(), std::vector<std::string>{"se4"});
       EXPECT_EQ(HintTable[0].shown, kTrue);
       // Seven frames of 200 ms hold the tick that shows it.
       EXPECT_EQ(t.platform.sleeps, (std::vector<int>{100, 200, 200, 200, 200, 200, 200, 200}));
       // Neither tick was idle: one stepped and the other spent 7 x 200 = 1400 ms on the hint.
       EXPECT_EQ(t.platform.rests, 0);
     }},
    {"ARememberedPressIsSomethingToDo",
     [](T& t) {
       t.Tap(kKeySpace);
       t.Tick();
       EXPECT_EQ(t.platform.rests, 0);
       // The query in the first tick emptied the memory, so this tick finds nothing to do and
       // rests.
       t.Tick();
       EXPECT_EQ(t.platform.rests, 1);
     }},
};

// One body serves the whole table; SetUp runs anew for each case, which gives it a fresh form and
// game.
TEST_P(GameTickTest, EdgeCase) { GetParam().run(*this); }

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(Tick, GameTickTest, ::testing::ValuesIn(kTickCases),
                         [](const ::testing::TestParamInfo<TickCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pokorin::testing
