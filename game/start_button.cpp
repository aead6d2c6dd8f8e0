// The start button: the first press starts the game, later presses restart
// the stage or jump to the one in the selector.
#include "content/hint_table.h"
#include "core/stage_progression.h"
#include "game/game.h"
#include "game/stage_selector.h"
#include "ui/board_renderer.h"
#include "ui/circle_transition.h"
#include "ui/message_panel.h"

namespace pokorin {

void Game::Picture4_Click() {
  if (state().GameStarted) {
    LaterPress();
  } else {
    FirstPress();
  }
}

void Game::FirstPress() {
  GameState& s = state();
  s.GameStarted = kTrue;
  form_.Picture4->hide();
  s.PlayerX = 6;
  s.PlayerY = 5;
  PlayCue("se2");
  BitBlt(form_.back1, 0, 0, 288, 240, *form_.Picture1, 0, 0, SRCCOPY);
  CircleClose(form_.BoardPicture(), platform_, s.PlayerX, s.PlayerY);
  LoadStage(s, s.CurrentStage);
  DrawBoardToBuffer(form_.BoardPicture(), s);
  CircleOpen(form_.BoardPicture(), platform_, s.PlayerX, s.PlayerY);
  form_.Picture4->setGeometry(24, 190, 70, 70);
  form_.Picture4->show();
  form_.Combo1->setEnabled(true);
  form_.commentON->setEnabled(true);
  DrawPanelFrame(form_.Panel(), s);
  SetTimer1Enabled(true);
  ShowMessage("始まり始まりっす！！！", "　カーソルキーで操作するっす。");
  // From here on every tick and click runs inside the music loop.
  MusicPlayer(s, music_).PlayLoop();
}

void Game::LaterPress() {
  GameState& s = state();
  const StepSnapshot before = TakeSnapshot(s);
  const std::uint8_t stage_before = s.CurrentStage;
  SetTimer1Enabled(false);
  DrawPanelFrame(form_.Panel(), s);
  RestartStage(s);
  SetTimer1Enabled(true);
  const QString text = form_.Combo1->currentText();
  const std::u16string_view text16(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
  if (const auto stage = SelectorStage(text16)) SelectStage(s, static_cast<std::int16_t>(*stage));
  // The text has done its work; Backspace and Z undo again.
  form_.Combo1->clearFocus();
  // A restart of this stage can be taken back; a jump enters another stage,
  // whose history starts empty.
  if (s.CurrentStage == stage_before) {
    history_.Record(before, s);
  } else {
    history_.Clear();
  }
  DrawBoard(form_.BoardPicture(), state());
  ResetHintFlags();
}

}  // namespace pokorin
