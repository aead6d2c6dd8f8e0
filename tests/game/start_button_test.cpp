/*
 * Presses the start button on a whole game and checks what the first press and later ones do. The
 * first plays the intro and stays inside the music loop, so its checks run in a driver called on
 * each pass, which must call EndRun() for the press to return. Later presses reload a stage chosen
 * by the selector's text and return at once, so those tests start the game without the loop and
 * call the click directly.
 */
#include <random>

#include "content/hint_table.h"
#include "content/stage_store.h"
#include "tests/game/game_fixture.h"
#include "ui/board_renderer.h"

namespace pokorin::testing {
namespace {

class StartButtonTest : public GameTest {};

TEST_F(StartButtonTest, FirstPressPlaysTheIntroAndEntersTheMusicLoop) {
  int passes = 0;
  // The lambda can capture locals by reference because PlayFromStartButton returns only after the
  // loop has ended.
  PlayFromStartButton([&] {
    if (++passes == 1) {
      // Inside the loop: the intro is over and the game is live.
      EXPECT_TRUE(state().GameStarted);
      EXPECT_EQ(state().CurrentStage, 1);
      EXPECT_EQ(Player(), XY(10, 8));
      EXPECT_TRUE(platform.Timer1Enabled());
      EXPECT_TRUE(form->Combo1->isEnabled());
      EXPECT_TRUE(form->commentON->isEnabled());
      EXPECT_EQ(form->Picture4->geometry(), QRect(24, 190, 70, 70));
      EXPECT_TRUE(form->Picture4->isVisibleTo(form.get()));
      EXPECT_EQ(cues.Names(), std::vector<std::string>{"se2"});
      EXPECT_EQ(Selector(), "1");
      EndRun();
    }
  });
  EXPECT_EQ(passes, 1);  // the poll right after the stop ended the loop
  // The intro: 71 closing and 61 opening frames, then the message's seven.
  int frames = 0, message_frames = 0;
  // The waits tell the two parts apart: the intro's frames last 15 ms at most, the message's
  // exactly 200 ms.
  for (int ms : platform.sleeps) {
    frames += ms <= 15;
    message_frames += ms == 200;
  }
  EXPECT_GE(frames, 1);
  EXPECT_EQ(message_frames, 7);
  // The first tick after the press draws the board.
  EXPECT_FALSE(state().NeedRedraw);
}

TEST_F(StartButtonTest, ASecondClickInsideTheLoopRestartsTheStage) {
  int passes = 0;
  PlayFromStartButton([&] {
    ++passes;
    // Held over two passes so that a tick gets to step the player from y = 8 to 7 before the
    // click.
    if (passes == 1) platform.Press(kKeyUp);
    if (passes == 3) {
      platform.Release(kKeyUp);
      ASSERT_EQ(state().PlayerY, 7);
      HintTable[0].shown = kTrue;
      cues.cues.clear();
      // This click runs inside the first one, which is still in its loop, and has to come back
      // here rather than start a loop of its own.
      game->Picture4_Click();
      EXPECT_EQ(state().PlayerY, 8);
      EXPECT_EQ(state().CurrentStage, 1);
      EXPECT_EQ(HintTable[0].shown, kFalse);
      EXPECT_TRUE(cues.cues.empty());  // a later press plays no cue
      EXPECT_TRUE(platform.Timer1Enabled());
      EndRun();
    }
  });
  EXPECT_GE(passes, 3);
}

struct SelectorCase {
  QString text;
  // A text that names no stage keeps the current one, so the rows depend on their order: "" gives
  // 12 because "12" was played just before it.
  int stage;  // the stage played after the press
};

TEST_F(StartButtonTest, LaterPressesReadTheSelector) {
  StartWithoutLoop(8);
  const SelectorCase cases[] = {
      {"8", 8},    {"12", 12}, {"", 12},   {" 5", 12}, {"x", 12},  {"05", 5},   {"35", 35},
      {"00", 35},  {"36", 35}, {"98", 35}, {"100", 35}, {"5x", 35}, {"0123456789", 35},
      {"99", 35},  {"1", 1},   {"99999999999999999999999", 1},     {"０５", 1},
  };
  // The cases share one game. The player's cell is overwritten before each press, so finding
  // PlayerCell there afterwards proves that the board was reloaded even when the stage number
  // stays the same.
  for (const SelectorCase& c : cases) {
    // Play a little first, so a restart shows.
    state().Board(state().PlayerX, state().PlayerY) = Ground;
    form->Combo1->setEditText(c.text);
    game->Picture4_Click();
    EXPECT_EQ(state().CurrentStage, c.stage) << c.text.toStdString();
    EXPECT_EQ(state().Board(state().PlayerX, state().PlayerY), PlayerCell) << c.text.toStdString();
    EXPECT_EQ(Selector(), c.text) << "the press leaves the selector's text alone";
  }
}

TEST_F(StartButtonTest, RandomSelectorTextsNeverLeaveTheStageSet) {
  StartWithoutLoop(3);
  std::mt19937 random(35);
  for (int i = 0; i < 3000; ++i) {
    QString text;
    const int length = static_cast<int>(random() % 5);
    for (int j = 0; j < length; ++j) {
      const unsigned kind = random() % 3;
      // Stopping below 0xD800 keeps surrogates out, so each unit is a character by itself.
      const char16_t c = kind == 0   ? static_cast<char16_t>(u'0' + random() % 10)
                         : kind == 1 ? static_cast<char16_t>(random() % 128)
                                     : static_cast<char16_t>(random() % 0xD800);
      text.append(QChar(c));
    }
    form->Combo1->setEditText(text);
    game->Picture4_Click();
    // An ASSERT stops at the first bad text; with the fixed seed, the printed index is enough to
    // find it again.
    ASSERT_GE(state().CurrentStage, 1) << i;
    ASSERT_LE(state().CurrentStage, kStageCount) << i;
    ASSERT_EQ(state().Board(state().PlayerX, state().PlayerY), PlayerCell) << i;
  }
}

TEST_F(StartButtonTest, LaterPressHoldsTheTimerOffAroundTheReload) {
  StartWithoutLoop(2);
  // StartWithoutLoop switched the timer on itself, and that entry would spoil the exact list
  // expected below.
  platform.timer_switches.clear();
  game->Picture4_Click();
  EXPECT_EQ(platform.timer_switches, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace pokorin::testing
