// The sound cues over Qt Multimedia: short WAV files from the program folder,
// played by name ("se1" to "se5"). Built into the cue module, which the game
// loads on its cue thread (cue_thread.h), never at start-up.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include <QObject>

#include "audio/cue_player.h"

class QSoundEffect;

namespace pokorin {

// Whether the machine has any audio output now.
bool HasAudioOutput();

// Plays folder/name.wav through Qt Multimedia: one sound effect per cue name,
// made on first use and kept, so different cues sound together while a cue
// asked for again starts over. A file that is no complete WAV file, or far
// larger than any cue, gets no effect, and while there is no audio output
// nothing is made or loaded: in both cases the cue is silence. Lives on one
// thread with an event loop, which its effects need.
class SoundEffectCues final : public QObject, public CuePlayer {
 public:
  explicit SoundEffectCues(std::string folder, QObject* parent = nullptr,
                           std::function<bool()> has_output = HasAudioOutput);

  void PlayCue(std::string_view name) override;

  // Makes and loads the effects of these cues without playing them, so that
  // each sounds the moment it is first asked for.
  void Preload(std::span<const std::string_view> names);

  // The effect made for the cue; null before its first use, or when its file
  // cannot be played.
  const QSoundEffect* Effect(std::string_view name) const;

 private:
  // The cue's effect, made on first use; null when it cannot play.
  QSoundEffect* EffectFor(std::string_view name);

  std::string folder_;
  std::function<bool()> has_output_;
  std::map<std::string, QSoundEffect*, std::less<>> effects_;  // children of this object
};

}  // namespace pokorin
