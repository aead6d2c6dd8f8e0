// A key pushed into a door: a second's view of it, the closing circle, the
// next stage, the opening circle.
#include "core/stage_progression.h"
#include "game/game.h"
#include "ui/board_renderer.h"
#include "ui/circle_transition.h"
#include "ui/message_panel.h"

namespace pokorin {

namespace {
constexpr int kKeyInDoorViewMs = 1000;
}  // namespace

void Game::StageClearSequence(GameState& s) {
  DrawPanelFrame(form_);
  PlayCue("se1");
  // The rules have put the key into the door; this is the first look at it.
  DrawBoard(form_);
  platform_.Sleep(kKeyInDoorViewMs);
  PlayCue("se2");
  SetTimer1Enabled(false);
  CircleClose(form_, s.PlayerX, s.PlayerY);

  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) s.Board(x, y) = Tree;
  }
  s.PlayerX = 1;
  s.PlayerY = 1;
  s.TargetX = s.TargetY = s.BeyondX = s.BeyondY = 0;

  AdvanceStage(s);
  DrawBoardToBuffer(form_);
  CircleOpen(form_, s.PlayerX, s.PlayerY);
  ShowStageInSelector();
  SetTimer1Enabled(true);
  // Arrow presses made during the sequence are forgotten; a key still held
  // stays down for the next look.
  for (const int key : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight}) platform_.GetAsyncKeyState(key);
  DrawBoard(form_);
}

}  // namespace pokorin
