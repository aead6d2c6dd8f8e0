// How a run begins and how it ends.
#include <cstdlib>

#include "content/hint_table.h"
#include "content/stage_store.h"
#include "game/game.h"
#include "ui/message_panel.h"

namespace pokorin {

void Game::Form_Load() {
  GameState& s = state();
  form_.LayoutWindow();
  // Presses made before the window existed must not act later. Escape is
  // left alone: a press of it still asks to quit at the first tick.
  for (const int key : {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeySpace, kKeyTab}) {
    platform_.GetAsyncKeyState(key);
  }
  s.CurrentStage = 1;
  s.SkipTick = kFalse;
  s.NeedRedraw = kTrue;
  s.HintsOn = kTrue;
  s.GameStarted = kFalse;
  BuildStageStore();
  DrawPanelFrame(form_);
  BuildHintTable();
  ResetHintFlags();
  StopMusic(s, music_);
  PlayMusic(s, music_, "bgm");
}

void Game::Picture3_Click() {
  confirming_quit_ = true;
  const int answer = platform_.YesNoBox("終了しますか？", "「ぽこりん！」");
  confirming_quit_ = false;
  if (answer == kAnswerYes) EndWithoutAsking();
}

void Game::StopMusicAndRelease() {
  StopMusic(state(), music_);
  state().MusicPlayer.reset();
}

void Game::EndWithoutAsking() {
  StopMusicAndRelease();
  platform_.EndProgram(0);
  std::abort();  // EndProgram never returns
}

}  // namespace pokorin
