// Backspace and Z take back steps, on virtual time through the real window.
#include <QApplication>
#include <random>
#include <tuple>

#include "content/hint_table.h"
#include "core/rules.h"
#include "tests/game/game_fixture.h"

namespace pokorin::testing {
namespace {

constexpr int kArrows[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight};

class UndoTest : public GameTest {
 public:
  // Everything an undo must put back, read straight off the game state.
  using Position = std::tuple<Board, int, int, int, int, int, int, int>;
  Position Now() {
    const GameState& s = state();
    return {s.Board, s.PlayerX, s.PlayerY, s.MoveDirection, s.TargetX, s.TargetY, s.BeyondX, s.BeyondY};
  }
  static bool SameBoardAndPlayer(const Position& a, const Position& b) {
    return std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b) && std::get<2>(a) == std::get<2>(b);
  }

  void Start(int stage) {
    StartWithoutLoop(stage);
    Tick();  // draws; nothing is down yet
  }
  // The key held for a tick that reads keys, then let go for the tick after.
  void Hold(int key) {
    platform.Press(key);
    Tick();
    platform.Release(key);
    Tick();
  }
  // Pressed and let go between two ticks: an arrow tap only aims.
  void Tap(int key) {
    platform.Press(key);
    platform.Release(key);
    Tick();
  }
  // Whether a step with this arrow would push a key into a door.
  bool WouldClear(int arrow) {
    GameState copy = state();
    AimMove(copy, arrow == kKeyUp ? Up : arrow == kKeyDown ? Down : arrow == kKeyLeft ? Left : Right);
    return ResolveMove(copy).key_into_door;
  }
  std::vector<Truth> ShownFlags() const {
    std::vector<Truth> flags;
    for (const HintEntry& hint : HintTable) flags.push_back(hint.shown);
    return flags;
  }
};

class UndoRandomPlayTest : public UndoTest, public ::testing::WithParamInterface<int> {};

// Random steps, taps and restarts short of a clear, then undo after undo:
// each shows the position before the change it takes back, the last one the
// stage's start, and no cue plays and no hint flag moves meanwhile.
TEST_P(UndoRandomPlayTest, UndoesEveryChangeBackToTheStart) {
  const int stage = GetParam();
  Start(stage);
  const Position start = Now();
  std::mt19937 random(static_cast<unsigned>(stage));
  std::vector<Position> before_each_change;
  for (int i = 0; i < 400; ++i) {
    const Position before = Now();
    const unsigned roll = random() % 100;
    const int arrow = kArrows[random() % 4];
    if (roll < 3) {
      Hold(kKeySpace);
    } else if (roll < 13) {
      Tap(arrow);
    } else if (!WouldClear(arrow)) {
      Hold(arrow);
    }
    if (!SameBoardAndPlayer(before, Now())) before_each_change.push_back(before);
  }
  ASSERT_EQ(state().CurrentStage, stage);
  ASSERT_GT(before_each_change.size(), 50u);

  // Hints off, or an undo onto a hint cell that a restart made showable
  // again would show it: any cue now would be the undo's own.
  state().HintsOn = kFalse;
  cues.cues.clear();
  const std::vector<Truth> shown = ShownFlags();
  for (std::size_t i = before_each_change.size(); i-- > 0;) {
    Hold(i % 2 ? kKeyBackspace : kKeyZ);
    ASSERT_EQ(Now(), before_each_change[i]) << "undo back to change " << i;
  }
  EXPECT_TRUE(SameBoardAndPlayer(Now(), start));
  Hold(kKeyBackspace);  // nothing further back
  EXPECT_TRUE(SameBoardAndPlayer(Now(), start));
  EXPECT_TRUE(cues.cues.empty());
  EXPECT_EQ(ShownFlags(), shown);
  EXPECT_EQ(state().CurrentStage, stage);
}

// Pests (1), turning blocks (7, 8), the blue switch (12), the yellow switch
// (17) and stage 31's many keys.
INSTANTIATE_TEST_SUITE_P(Stages, UndoRandomPlayTest, ::testing::Values(1, 7, 8, 12, 17, 31),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Stage" + std::to_string(info.param);
                         });

// Stage 1 starts the player at (10, 8) with ground above.
TEST_F(UndoTest, TakesBackARestartAndNeverGoesPastTheStart) {
  Start(1);
  const Position start = Now();
  Hold(kKeyUp);
  Hold(kKeyUp);
  const Position two_up = Now();
  Hold(kKeySpace);
  ASSERT_TRUE(SameBoardAndPlayer(Now(), start));
  Hold(kKeySpace);  // a restart that changed nothing is nothing to take back
  Hold(kKeyBackspace);
  EXPECT_EQ(Now(), two_up);
  Hold(kKeyBackspace);
  Hold(kKeyBackspace);
  EXPECT_EQ(Now(), start);

  platform.sleeps.clear();
  form->Combo1->setEditText("9");
  Hold(kKeyBackspace);
  EXPECT_EQ(Now(), start);
  EXPECT_TRUE(platform.sleeps.empty());  // nothing to take back: no step, no pause
  EXPECT_EQ(Selector(), "9");
}

TEST_F(UndoTest, TakesBackALaterStartButtonPressOnlyWhenItRestarts) {
  Start(1);
  Hold(kKeyLeft);
  const Position moved = Now();
  form->Combo1->setEditText("1");
  game->Picture4_Click();
  ASSERT_FALSE(SameBoardAndPlayer(Now(), moved));
  Hold(kKeyZ);
  EXPECT_EQ(Now(), moved);

  // A jump enters stage 12 with nothing to take back.
  form->Combo1->setEditText("12");
  game->Picture4_Click();
  ASSERT_EQ(state().CurrentStage, 12);
  const Position stage12 = Now();
  Hold(kKeyBackspace);
  EXPECT_EQ(Now(), stage12);
  EXPECT_EQ(state().CurrentStage, 12);
}

// Stage 7 of our own, the player at (3, 5) a walk and a push from the clear:
// the key at (5, 5), the door at (6, 5).
TEST_F(UndoTest, AClearCannotBeTakenBack) {
  Start(7);
  GameState field = OpenField(3, 5);
  field.Board(5, 5) = Key;
  field.Board(6, 5) = Door;
  PutOnBoard(field);
  Hold(kKeyRight);  // a walk: something to take back, were it not for the clear
  Hold(kKeyRight);  // the key into the door
  ASSERT_EQ(state().CurrentStage, 8);
  const Position stage8 = Now();
  Hold(kKeyBackspace);
  EXPECT_EQ(Now(), stage8);
  EXPECT_EQ(state().CurrentStage, 8);
}

// Backspace and Z typed into the stage selector edit its text; a step
// attempt writes the stage over the text, and with it ends the edit.
TEST_F(UndoTest, KeysTypedIntoTheSelectorTakeNothingBack) {
  Start(1);
  Hold(kKeyUp);
  Hold(kKeyUp);
  const Position two_up = Now();
  form->show();
  QApplication::setActiveWindow(form.get());
  form->Combo1->setEnabled(true);  // as the first press leaves it
  form->Combo1->setFocus();
  ASSERT_TRUE(form->Combo1->hasFocus());
  for (const int key : {kKeyBackspace, kKeyZ}) {
    Hold(key);
    EXPECT_EQ(Now(), two_up) << key;
  }
  Hold(kKeyDown);
  EXPECT_FALSE(form->Combo1->hasFocus());
  Hold(kKeyZ);
  EXPECT_EQ(Now(), two_up);

  form->Combo1->setFocus();
  form->Combo1->setEditText("1");
  game->Picture4_Click();  // a restart, which can be taken back
  EXPECT_FALSE(form->Combo1->hasFocus());
  Hold(kKeyBackspace);
  EXPECT_EQ(Now(), two_up);
}

TEST_F(UndoTest, AHeldUndoKeepsTheStepsPaceAndShowsEachPosition) {
  Start(1);
  // Which ticks change the board, and the pauses, while `key` is held.
  auto pace = [this](int key) {
    std::vector<bool> changed;
    platform.sleeps.clear();
    platform.Press(key);
    for (int i = 0; i < 6; ++i) {
      const Position before = Now();
      Tick();
      changed.push_back(!SameBoardAndPlayer(before, Now()));
    }
    platform.Release(key);
    Tick();
    return std::pair{changed, platform.sleeps};
  };
  HintTable[0].shown = kTrue;  // no message on the way: only the steps pause
  const auto walk = pace(kKeyUp);
  ASSERT_EQ(Player(), XY(10, 5));
  form->Combo1->setEditText("30");
  const auto undo = pace(kKeyBackspace);
  EXPECT_EQ(undo, walk);
  EXPECT_EQ(walk.first, (std::vector<bool>{true, false, true, false, true, false}));
  EXPECT_EQ(Player(), XY(10, 8));
  EXPECT_EQ(Selector(), "1");  // written as a step attempt writes it
}

TEST_F(UndoTest, AHintAlreadySeenIsNotShownAgainAfterAnUndo) {
  Start(1);
  Hold(kKeyUp);  // onto (10, 7): the hint shows at the idle tick
  ASSERT_EQ(cues.Names(), std::vector<std::string>{"se4"});
  Hold(kKeyUp);
  Hold(kKeyBackspace);  // back onto (10, 7)
  ASSERT_EQ(Player(), XY(10, 7));
  Tick();
  EXPECT_EQ(cues.Names(), std::vector<std::string>{"se4"});
}

TEST_F(UndoTest, DoesNothingBeforeTheFirstPress) {
  platform.Press(kKeyBackspace);
  platform.Release(kKeyBackspace);
  int passes = 0;
  PlayFromStartButton([&] {
    if (++passes == 1) platform.Press(kKeyZ);
    if (passes == 4) {
      EXPECT_EQ(Player(), XY(10, 8));
      EXPECT_FALSE(state().SkipTick);
      EndRun();
    }
  });
  EXPECT_EQ(passes, 4);
  EXPECT_EQ(std::count(platform.sleeps.begin(), platform.sleeps.end(), 100), 0);
}

}  // namespace
}  // namespace pokorin::testing
