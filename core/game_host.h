// What the rules reach outside themselves: sound, the tick timer, the
// stage-clear sequence and the message panel. The game implements it with the
// window; tests and tools implement it with recorders.
#pragma once

#include <string_view>

namespace pokorin {

struct GameState;

class GameHost {
 public:
  virtual ~GameHost() = default;

  // Starts the named cue ("se1".."se5") and returns at once.
  virtual void PlayCue(std::string_view name) = 0;

  // Turns the game tick's timer off or on.
  virtual void SetTimer1Enabled(bool enabled) = 0;

  // Runs the whole stage-clear sequence for a key pushed into a door. The
  // sequence itself makes the key-into-door writes (KeyIntoDoorWrites) after
  // its panel redraw and cue.
  virtual void StageClearSequence(GameState& state) = 0;

  // Shows a two-line message in the panel; blocks for its animation.
  virtual void ShowMessage(std::string_view line1, std::string_view line2) = 0;
};

}  // namespace pokorin
