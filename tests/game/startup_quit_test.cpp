/*
 * Follows the program from load to quit: the state Form_Load leaves behind, keys pressed before or
 * during the intro, and the question that ends the program. A Yes surfaces as a ProgramEnded
 * exception, which passes up through the tick and the music loop to the test. A question takes a
 * queued answer, and counts as No when none is queued, so a test must queue its Yes before the
 * question is asked.
 */
#include "content/hint_table.h"
#include "content/stage_store.h"
#include "tests/game/game_fixture.h"

namespace pokorin::testing {
namespace {

class StartupQuitTest : public GameTest {};

TEST_F(StartupQuitTest, LoadSetsUpTheStateAndStartsTheTitleMusic) {
  EXPECT_EQ(state().CurrentStage, 1);
  // One count per cell of the stage set: 35 stages of 12 x 10 cells make 4200.
  EXPECT_EQ(StageCellCounter, 4200);
  EXPECT_TRUE(state().NeedRedraw);
  EXPECT_FALSE(state().SkipTick);
  EXPECT_TRUE(state().HintsOn);
  EXPECT_FALSE(state().GameStarted);
  EXPECT_FALSE(platform.Timer1Enabled());
  EXPECT_EQ(HintTable[43].stage, 35);
  for (const HintEntry& hint : HintTable) EXPECT_FALSE(hint.shown);
  // Six keys flushed, Escape left alone.
  EXPECT_EQ(platform.queries, (std::vector<int>{38, 40, 37, 39, 32, 9}));
  EXPECT_EQ(players_made, 1);
  EXPECT_EQ(midi->commands, (std::vector<std::string>{"stop", "close", "stop", "stop", "close",
                                                      "open " + music.folder + "/bgm.mid", "stop",
                                                      "play"}));
  EXPECT_FALSE(form->Combo1->isEnabled());
  EXPECT_FALSE(form->commentON->isEnabled());
  EXPECT_FALSE(form->commentOFF->isVisibleTo(form.get()));
}

TEST_F(StartupQuitTest, QuitBeforeTheFirstPress) {
  game->Picture3_Click();  // no: nothing changes
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_TRUE(state().MusicPlayer);
  EXPECT_EQ(midi->mode, "playing");

  platform.QueueAnswer(kAnswerYes);
  // Caught by hand rather than with EXPECT_THROW so that the exit status can be checked too.
  try {
    game->Picture3_Click();
    FAIL() << "Yes must end the program";
  } catch (const ProgramEnded& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_FALSE(state().MusicPlayer);  // released
  EXPECT_EQ(midi->mode, "stopped");
  EXPECT_FALSE(midi->open);
}

TEST_F(StartupQuitTest, KeysDoNothingBeforeTheFirstPressButEscapeIsRemembered) {
  platform.Press(kKeyEscape);
  platform.Release(kKeyEscape);
  platform.Press(kKeyUp);
  platform.Release(kKeyUp);
  int passes = 0;
  EXPECT_THROW(PlayFromStartButton([&] {
                 // Queued on the first pass, ahead of the tick that asks; otherwise the question
                 // would be answered No and the game would go on.
                 if (++passes == 1) platform.QueueAnswer(kAnswerYes);
                 // A way out in case the question never comes: the loop then ends and the missing
                 // exception fails the test instead of hanging it.
                 if (passes > 5) EndRun();
               }),
               ProgramEnded);
  // The remembered Escape asked at the first tick; the Up tapped before the
  // press only aimed, so the player never moved.
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(state().PlayerY, 8);
}

TEST_F(StartupQuitTest, SpaceAndTabPressedDuringTheIntroActAtTheFirstTick) {
  // Presses made at virtual times that fall inside the intro's waits.
  platform.PressAt(100, kKeyTab);
  // Tab is up again long before the first tick, so just its remembered press can switch the hints
  // off.
  platform.ReleaseAt(120, kKeyTab);
  int passes = 0;
  PlayFromStartButton([&] {
    // Ending on the second pass leaves room for a tick after the intro to act on the key.
    if (++passes == 2) EndRun();
  });
  EXPECT_FALSE(state().HintsOn);
  EXPECT_TRUE(form->commentOFF->isVisibleTo(form.get()));
}

TEST_F(StartupQuitTest, NoDuringPlayChangesNothingYesEnds) {
  int passes = 0;
  EXPECT_THROW(PlayFromStartButton([&] {
                 ++passes;
                 if (passes == 1) platform.Press(kKeyUp);
                 if (passes == 3) {
                   platform.Release(kKeyUp);
                   // A copy, since the live board is compared with it after the click.
                   const Board before = state().Board;
                   game->Picture3_Click();  // No
                   EXPECT_EQ(state().Board, before);
                   EXPECT_EQ(midi->mode, "playing");
                   // Queued after the first question was answered No, so it goes to the one Escape
                   // brings up.
                   platform.QueueAnswer(kAnswerYes);
                   platform.Press(kKeyEscape);
                 }
               }),
               ProgramEnded);
  EXPECT_EQ(platform.boxes.size(), 2u);
  // The single step made while Up was held, from 8 to 7, is still in place: neither question
  // restarted the stage.
  EXPECT_EQ(state().PlayerY, 7);
  EXPECT_FALSE(state().MusicPlayer);
  // Nothing ran after the Yes: the tick that asked never went on to Tab.
  EXPECT_EQ(platform.queries.back(), kKeyEscape);
}

}  // namespace
}  // namespace pokorin::testing
