// A GameHost that records what the rules ask of the game, in order.
#pragma once

#include <string>
#include <vector>

#include "core/game_host.h"
#include "core/game_state.h"
#include "core/rules.h"

namespace pokorin::testing {

class RecordingHost : public GameHost {
 public:
  void PlayCue(std::string_view name) override { events.push_back("cue " + std::string(name)); }
  void SetTimer1Enabled(bool enabled) override {
    events.push_back(enabled ? "timer on" : "timer off");
  }
  // Stands in for the clear sequence: its panel redraw and cue, then the
  // rule's writes, as the game's sequence makes them.
  void StageClearSequence(GameState& state) override {
    events.push_back("panel");
    PlayCue("se1");
    KeyIntoDoorWrites(state);
    events.push_back("clear");
    ++clears;
  }
  void ShowMessage(std::string_view line1, std::string_view line2) override {
    events.push_back("message " + std::string(line1) + "|" + std::string(line2));
  }

  std::vector<std::string> events;
  int clears = 0;
};

}  // namespace pokorin::testing
