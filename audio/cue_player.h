// What the game asks of its sound cues: play one by name, at once.
#pragma once

#include <array>
#include <string_view>

namespace pokorin {

// The game's cues, each played from <program folder>/<name>.wav.
inline constexpr std::array<std::string_view, 5> kCueNames = {"se1", "se2", "se3", "se4", "se5"};

class CuePlayer {
 public:
  virtual ~CuePlayer() = default;
  // Starts the cue and returns at once; a cue that cannot play is silence.
  virtual void PlayCue(std::string_view name) = 0;
};

}  // namespace pokorin
