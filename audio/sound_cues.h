// The sound cues: short WAV files from the program folder, played in the
// background by name ("se1" to "se5").
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <QObject>

class QSoundEffect;

namespace pokorin {

class CuePlayer {
 public:
  virtual ~CuePlayer() = default;
  // Starts the cue and returns at once; a cue that cannot play is silence.
  virtual void PlayCue(std::string_view name) = 0;
};

// Whether the machine has any audio output now.
bool HasAudioOutput();

// Plays folder/name.wav through Qt Multimedia: one sound effect per cue name,
// made on first use and kept, so different cues sound together while a cue
// asked for again starts over. A file that is no complete WAV file gets no
// effect, and while there is no audio output nothing is made or loaded: in
// both cases the cue is silence.
class SoundEffectCues final : public QObject, public CuePlayer {
 public:
  explicit SoundEffectCues(std::string folder, QObject* parent = nullptr,
                           std::function<bool()> has_output = HasAudioOutput);

  void PlayCue(std::string_view name) override;

  // The effect made for the cue; null before its first use, or when its file
  // cannot be played.
  const QSoundEffect* Effect(std::string_view name) const;

 private:
  std::string folder_;
  std::function<bool()> has_output_;
  std::map<std::string, QSoundEffect*, std::less<>> effects_;  // children of this object
};

}  // namespace pokorin
