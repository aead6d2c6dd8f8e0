// A cue player that notes each cue with the virtual time and tick it came at.
#pragma once

#include <string>
#include <vector>

#include "audio/sound_cues.h"
#include "tests/support/virtual_platform.h"

namespace pokorin::testing {

struct CueRecord {
  std::string name;
  std::int64_t time;
  int tick;
};

class RecordingCues : public CuePlayer {
 public:
  explicit RecordingCues(const VirtualPlatform& platform) : platform_(platform) {}
  void PlayCue(std::string_view name) override {
    cues.push_back({std::string(name), platform_.TickCount(), platform_.ticks});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const CueRecord& cue : cues) names.push_back(cue.name);
    return names;
  }
  std::vector<CueRecord> cues;

 private:
  const VirtualPlatform& platform_;
};

}  // namespace pokorin::testing
