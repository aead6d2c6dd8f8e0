// The game tick: redraw, hints, then at most one step and the other keys,
// undo last.
#include "content/hint_table.h"
#include "core/rules.h"
#include "core/stage_progression.h"
#include "game/game.h"
#include "ui/board_renderer.h"
#include "ui/message_panel.h"

namespace pokorin {

namespace {
constexpr int kStepPauseMs = 100;
constexpr int kTabPauseMs = 200;
}  // namespace

void Game::Timer1_Timer() {
  if (confirming_quit_) return;
  GameState& s = state();
  tick_acted_ = s.NeedRedraw || s.SkipTick;
  if (s.NeedRedraw) {
    DrawBoard(form_.BoardPicture(), s);
    s.NeedRedraw = kFalse;
  }
  ShowHint();
  if (s.SkipTick) {
    s.SkipTick = kFalse;
    return;
  }

  // The direction comes from the first arrow found down (or pressed since
  // last asked); the step is made only if an arrow is down at the second
  // look, so a tap aims without stepping.
  const StepSnapshot before_step = TakeSnapshot(s);
  bool aimed = true;
  if (KeyDown(kKeyUp)) {
    AimMove(s, Up);
  } else if (KeyDown(kKeyDown)) {
    AimMove(s, Down);
  } else if (KeyDown(kKeyLeft)) {
    AimMove(s, Left);
  } else if (KeyDown(kKeyRight)) {
    AimMove(s, Right);
  } else {
    aimed = false;
  }
  const std::int16_t arrows = Query(kKeyUp) | Query(kKeyDown) | Query(kKeyLeft) | Query(kKeyRight);
  if (aimed && arrows != 0) {
    ShowStageInSelector();
    s.NeedRedraw = kTrue;
    s.SkipTick = kTrue;
    const StepReport report = ResolveMove(s);
    ActOnStep(report);
    // A clear cannot be taken back: the next stage starts a history of its own.
    if (report.key_into_door) {
      history_.Clear();
    } else {
      history_.Record(before_step, s);
    }
    DrawBoard(form_.BoardPicture(), state());
    platform_.Sleep(kStepPauseMs);
  }

  if (KeyDown(kKeySpace)) {
    const StepSnapshot before_restart = TakeSnapshot(s);
    DrawPanelFrame(form_.Panel(), state());
    RestartStage(s);
    history_.Record(before_restart, s);
    DrawBoard(form_.BoardPicture(), state());
    ResetHintFlags();
  }
  if (KeyDown(kKeyEscape)) Picture3_Click();
  if (KeyDown(kKeyTab)) {
    platform_.Sleep(kTabPauseMs);
    Query(kKeyTab);  // forgets presses made during the pause
    if (s.HintsOn) {
      commentON_Click(form_.Panel(), s);
    } else {
      commentOFF_Click(form_.Panel(), s);
    }
  }
  // Both keys are asked every time, so neither keeps a press for later.
  // While the player types into the stage selector, they edit its text.
  if ((Query(kKeyBackspace) | Query(kKeyZ)) != 0 && !form_.Combo1->hasFocus()) UndoStep();
  if (!tick_acted_) platform_.Timer1MayRest();
}

void Game::UndoStep() {
  GameState& s = state();
  if (!history_.Undo(s)) return;  // at the stage's start
  // Paced and shown as a step attempt is, so a held key lets the player see
  // each position go by.
  ShowStageInSelector();
  s.NeedRedraw = kTrue;
  s.SkipTick = kTrue;
  DrawBoard(form_.BoardPicture(), state());
  platform_.Sleep(kStepPauseMs);
}

void Game::ShowHint() {
  if (const HintEntry* hint = CheckHints(state())) {
    PlayCue(kHintCue);
    ShowMessage(hint->line1, hint->line2);
  }
}

}  // namespace pokorin
