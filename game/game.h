// The game's flow on its window: start-up, the tick, the start button and the
// stage selector, the stage clear, and quitting. It acts on what the rules
// report: their cues, their timer spans and the stage clear.
#pragma once

#include <string_view>

#include "audio/music_procedures.h"
#include "audio/sound_cues.h"
#include "platform/platform.h"
#include "core/rules.h"
#include "core/undo_history.h"
#include "ui/game_form.h"

namespace pokorin {

class Game final {
 public:
  Game(GameForm& form, Platform& platform, CuePlayer& cues, MusicSetup music);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The window's load handler: lays out the window, sets up the state, the
  // stages, the panel and the hints, and starts the title music.
  void Form_Load();

  // The game tick, every millisecond while Timer1 is on.
  void Timer1_Timer();

  // The start button: the first press starts the game and never returns
  // during the run; later presses restart or jump to the selected stage.
  void Picture4_Click();

  // The quit button (and Escape): asks, and on Yes ends the program.
  void Picture3_Click();

  // Ends the program the clean way without asking, as when the window
  // manager or a signal asks the program to end.
  [[noreturn]] void EndWithoutAsking();

  GameState& state() { return form_.State; }

 private:
  void PlayCue(std::string_view name);
  void SetTimer1Enabled(bool enabled);
  void ShowMessage(std::string_view line1, std::string_view line2);
  // What a step set going, in the order the rules met it.
  void ActOnStep(const StepReport& report);
  void StageClearSequence(GameState& state);
  void ShowHint();
  // Backspace or Z: takes back the last step attempt or restart that changed
  // the board.
  void UndoStep();
  void FirstPress();
  void LaterPress();
  // A key query that also notes whether the tick found anything.
  std::int16_t Query(int key) {
    const std::int16_t state = platform_.GetAsyncKeyState(key);
    tick_acted_ = tick_acted_ || state != 0;
    return state;
  }
  bool KeyDown(int key) { return Query(key) != 0; }
  void ShowStageInSelector();
  void StopMusicAndRelease();

  GameForm& form_;
  Platform& platform_;
  CuePlayer& cues_;
  MusicSetup music_;
  // The confirmation box runs the event loop while it waits; ticks that come
  // meanwhile do nothing, so no second box or message opens beneath it.
  bool confirming_quit_ = false;
  // Whether the tick running now has found anything to do.
  bool tick_acted_ = false;
  // The stage being played, step by step since it was entered.
  UndoHistory history_;
};

}  // namespace pokorin
