// The music's sequencer: FluidSynth's MIDI player on one synthesizer loaded
// with the system's General MIDI soundfont, played out through PulseAudio or
// ALSA, or rendered by its owner when it has no audio driver.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <fluidsynth/types.h>

#include "audio/midi_device.h"
#include "audio/midi_file.h"
#include "audio/soundfont_subset.h"

namespace pokorin {

struct FluidSynthOptions {
  // Audio drivers to try in order whenever a song opens. With none the device
  // plays into nothing by itself and its owner renders the sound (Render).
  std::vector<std::string> drivers{"pulseaudio", "alsa"};
  int period_size = 512;
  double sample_rate = 44100.0;
  double gain = 0.5;
  // The game's tune sounds up to 101 voices at once, its replays included;
  // FluidSynth's 256 cost 1.3 MiB more and change nothing.
  int polyphony = 128;
  // Empty: the system's General MIDI soundfont. It is loaded when a song
  // opens, with only the presets the song can select.
  std::string soundfont;
  // Further synthesizer settings by name, such as the file driver's output.
  std::vector<std::pair<std::string, std::string>> settings;
};

class FluidSynthDevice final : public MidiDevice {
 public:
  explicit FluidSynthDevice(FluidSynthOptions options = {});
  ~FluidSynthDevice() override;
  FluidSynthDevice(const FluidSynthDevice&) = delete;
  FluidSynthDevice& operator=(const FluidSynthDevice&) = delete;

  void Open(const std::string& path) override;
  void Close() override;
  void Play() override;
  void PlayFromStart() override;
  void Stop() override;
  void Pause() override;
  void Resume() override;
  void Seek(std::int64_t milliseconds) override;
  std::string Mode() override;
  std::string Position() override;
  std::string Length() override;
  bool ResumesAfterPause() const override { return true; }

  // Renders the next frames of sound into the two channels, which must be of
  // one size. Silence on a device that plays through an audio driver.
  void Render(std::span<float> left, std::span<float> right);

  bool HasSoundFont() const { return !soundfont_path_.empty(); }
  bool HasAudioThread() const { return driver_ != nullptr; }

  // Ends the audio driver's thread; the song stays open but is no longer heard.
  void StopAudioThread();

 private:
  enum class State { kClosed, kStopped, kPlaying, kPaused };

  void FindSoundFont(const std::string& requested);
  // Loads the soundfont with the presets `song` can select, unless those
  // loaded already cover them.
  bool LoadSoundFontFor(const MidiFile& song);
  bool StartAudioThread();
  void StartFrom(std::int64_t tick);
  void Halt();
  void Settle();
  std::int64_t CurrentTick() const;

  FluidSynthOptions options_;
  fluid_settings_t* settings_ = nullptr;
  fluid_synth_t* synth_ = nullptr;
  fluid_player_t* player_ = nullptr;
  fluid_audio_driver_t* driver_ = nullptr;
  std::string soundfont_path_;
  int soundfont_id_ = -1;
  ProgramSet loaded_programs_;

  MidiFile song_;
  State state_ = State::kClosed;
  // Where the song stands while it does not play.
  std::int64_t tick_ = 0;
  // A play is issued but the audio thread has not yet run since: until it
  // has, the player's own tick still shows where it was before.
  bool start_pending_ = false;
  std::int64_t pending_tick_ = 0;
  std::int64_t tick_when_issued_ = 0;
};

}  // namespace pokorin
