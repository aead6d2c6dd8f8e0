// The game tick: redraw, hints, then at most one step and the other keys.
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
  CheckHints(s, *this);
  if (s.SkipTick) {
    s.SkipTick = kFalse;
    return;
  }

  // The direction comes from the first arrow found down (or pressed since
  // last asked); the step is made only if an arrow is down at the second
  // look, so a tap aims without stepping.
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
    ResolveMove(s, *this);
    DrawBoard(form_.BoardPicture(), s);
    platform_.Sleep(kStepPauseMs);
  }

  if (KeyDown(kKeySpace)) {
    DrawPanelFrame(form_.Panel(), s);
    RestartStage(s);
    DrawBoard(form_.BoardPicture(), s);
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
  if (!tick_acted_) platform_.Timer1MayRest();
}

}  // namespace pokorin
