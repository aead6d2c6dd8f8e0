/*
 * Drives a FluidSynth player over one synthesizer and keeps its own account of where the song
 * stands. Open reads the tune, loads the presets it needs, makes the player and then starts an
 * audio driver if any is listed; Close ends the driver before the player and leaves the soundfont
 * loaded for the next song. Play, Stop, Pause and Seek first call Settle, which notices a song
 * that has run to its end, and then act on state_. The position comes from the player once a play
 * has taken hold, and from tick_ while the song does not play.
 */
#include "audio/fluidsynth_device.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

#include "audio/soundfont.h"
#include "audio/soundfont_subset.h"
#include "audio/midi_tune_file.h"
#include "audio/music_library_noise.h"

namespace pokorin {
namespace {

void ReportOnce(bool& reported, const char* message) {
  if (reported) return;
  reported = true;
  std::cerr << message << '\n';
}

bool no_soundfont_reported = false;
bool no_output_reported = false;

// FluidSynth keeps each setting under a fixed type with a setter of its own, so the text is
// converted to the type the name already has. A name that is neither a number nor an integer goes
// to the string setter.
void ApplySetting(fluid_settings_t* settings, const std::string& name, const std::string& value) {
  switch (fluid_settings_get_type(settings, name.c_str())) {
    case FLUID_NUM_TYPE:
      fluid_settings_setnum(settings, name.c_str(), std::strtod(value.c_str(), nullptr));
      break;
    case FLUID_INT_TYPE:
      fluid_settings_setint(settings, name.c_str(), std::atoi(value.c_str()));
      break;
    default:
      fluid_settings_setstr(settings, name.c_str(), value.c_str());
      break;
  }
}

// Audio threads still running when the program ends are stopped before the
// rest of the process is torn down, so none plays on into freed memory.
std::vector<FluidSynthDevice*>& DevicesWithAudioThreads() {
  // Never freed, so the exit handler and a device destroyed late in the program's end still find
  // the list.
  static auto* devices = new std::vector<FluidSynthDevice*>();
  return *devices;
}

void StopRemainingAudioThreads() {
  // A copy, because StopAudioThread takes the device out of the list while this loop goes over it.
  const std::vector<FluidSynthDevice*> devices = DevicesWithAudioThreads();
  for (FluidSynthDevice* device : devices) device->StopAudioThread();
}

void RegisterAudioThread(FluidSynthDevice* device) {
  static const bool at_exit = std::atexit(StopRemainingAudioThreads) == 0;
  (void)at_exit;
  DevicesWithAudioThreads().push_back(device);
}

void UnregisterAudioThread(FluidSynthDevice* device) {
  auto& devices = DevicesWithAudioThreads();
  devices.erase(std::remove(devices.begin(), devices.end(), device), devices.end());
}

}  // namespace

FluidSynthDevice::FluidSynthDevice(FluidSynthOptions options) : options_(std::move(options)) {
  QuietMusicLibraries();
  settings_ = new_fluid_settings();
  fluid_settings_setnum(settings_, "synth.sample-rate", options_.sample_rate);
  fluid_settings_setnum(settings_, "synth.gain", options_.gain);
  fluid_settings_setint(settings_, "audio.period-size", options_.period_size);
  // Only the instruments the tune selects get their samples loaded, when it
  // selects them, instead of the whole soundfont before the window can show:
  // tens of milliseconds of start-up with a small soundfont, seconds with a
  // large one.
  fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
  fluid_settings_setint(settings_, "synth.polyphony", options_.polyphony);
  for (const auto& [name, value] : options_.settings) ApplySetting(settings_, name, value);
  synth_ = new_fluid_synth(settings_);
  if (synth_ != nullptr) AddSoundFontSubsetLoader(synth_, settings_);
  FindSoundFont(options_.soundfont);
}

FluidSynthDevice::~FluidSynthDevice() {
  Close();
  if (synth_ != nullptr) delete_fluid_synth(synth_);
  delete_fluid_settings(settings_);
}

void FluidSynthDevice::FindSoundFont(const std::string& requested) {
  // Without a synthesizer the path stays empty, so HasSoundFont is false and Open returns before
  // it uses synth_.
  if (synth_ != nullptr) {
    soundfont_path_ = requested.empty() ? SystemSoundFont(settings_) : FirstExistingFile({requested});
  }
  if (soundfont_path_.empty()) ReportOnce(no_soundfont_reported, kNoSoundFontMessage);
}

bool FluidSynthDevice::LoadSoundFontFor(const MidiFile& song) {
  // Every channel plays program 0 until the song selects another.
  ProgramSet programs = song.programs_selected;
  programs.set(0);
  // A subset test: with programs 0, 5 and 40 loaded, a song needing 0 and 5 reloads nothing, while
  // one needing 0 and 7 unloads the soundfont and loads it again with just those two.
  if (soundfont_id_ >= 0 && (loaded_programs_ & programs) == programs) return true;
  if (soundfont_id_ >= 0) fluid_synth_sfunload(synth_, soundfont_id_, 1);
  soundfont_id_ = LoadSoundFontSubset(synth_, soundfont_path_, programs);
  loaded_programs_ = programs;
  if (soundfont_id_ >= 0) return true;
  soundfont_id_ = -1;
  // An empty path makes HasSoundFont false, so later calls of Open return at once instead of
  // trying the load again.
  soundfont_path_.clear();
  ReportOnce(no_soundfont_reported, kNoSoundFontMessage);
  return false;
}

void FluidSynthDevice::Open(const std::string& path) {
  if (state_ != State::kClosed || !HasSoundFont()) return;
  auto tune = ReadTuneFile(path);
  if (!tune || !LoadSoundFontFor(tune->song)) return;

  player_ = new_fluid_player(synth_);
  if (player_ == nullptr) return;
  // The audio thread starts only once the player has its tune. If either step fails, the player is
  // deleted and the state stays closed.
  if (fluid_player_add_mem(player_, tune->bytes.data(), tune->bytes.size()) != FLUID_OK ||
      !StartAudioThread()) {
    delete_fluid_player(player_);
    player_ = nullptr;
    return;
  }
  song_ = std::move(tune->song);
  state_ = State::kStopped;
  tick_ = 0;
  start_pending_ = false;
}

bool FluidSynthDevice::StartAudioThread() {
  if (options_.drivers.empty()) return true;
  for (const std::string& driver : options_.drivers) {
    // The new driver takes its kind from the settings, so each name is written there before the
    // attempt; the first driver that opens is kept.
    fluid_settings_setstr(settings_, "audio.driver", driver.c_str());
    driver_ = new_fluid_audio_driver(settings_, synth_);
    if (driver_ != nullptr) {
      RegisterAudioThread(this);
      return true;
    }
  }
  ReportOnce(no_output_reported,
             "pokorin: no sound output (PulseAudio or ALSA) could be opened, so the music is silent");
  return false;
}

void FluidSynthDevice::StopAudioThread() {
  if (driver_ == nullptr) return;
  delete_fluid_audio_driver(driver_);
  driver_ = nullptr;
  UnregisterAudioThread(this);
}

void FluidSynthDevice::Close() {
  if (state_ == State::kClosed) return;
  // The player may only go once no thread renders the synthesizer any more.
  StopAudioThread();
  delete_fluid_player(player_);
  player_ = nullptr;
  // The synthesizer outlives the song, so notes and controller values left from this one are
  // cleared before another opens.
  fluid_synth_system_reset(synth_);
  state_ = State::kClosed;
}

void FluidSynthDevice::Render(std::span<float> left, std::span<float> right) {
  const std::size_t frames = std::min(left.size(), right.size());
  if (driver_ != nullptr || synth_ == nullptr) {
    std::fill(left.begin(), left.end(), 0.0f);
    std::fill(right.begin(), right.end(), 0.0f);
    return;
  }
  fluid_synth_write_float(synth_, static_cast<int>(frames), left.data(), 0, 1, right.data(), 0, 1);
}

// FluidSynth's status cannot tell a stop, a pause and the end apart, and it
// reads "done" only seconds after the last note; the song has ended when the
// player's tick reaches the song's last tick.
void FluidSynthDevice::Settle() {
  if (state_ != State::kPlaying) return;
  const bool running = fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING;
  const std::int64_t tick = fluid_player_get_current_tick(player_);
  // Right after a play the player may still show its old tick. While it runs and that tick is
  // unchanged, nothing is concluded; otherwise a replay from the end of a song, where the old tick
  // is at or past total_ticks, would be taken for finished at once.
  if (start_pending_) {
    if (running && tick == tick_when_issued_) return;
    start_pending_ = false;
  }
  // Leaves tick_ at the end, so Position then gives the full length and a plain Play starts
  // nothing, since StartFrom refuses a tick at the end; PlayFromStart is what plays the song
  // again.
  if (!running || tick >= song_.total_ticks) {
    state_ = State::kStopped;
    tick_ = song_.total_ticks;
  }
}

std::int64_t FluidSynthDevice::CurrentTick() const {
  if (state_ != State::kPlaying) return tick_;
  if (start_pending_) return pending_tick_;
  return std::clamp<std::int64_t>(fluid_player_get_current_tick(player_), 0, song_.total_ticks);
}

// FluidSynth takes a seek up at its next audio block, and refuses a second
// one until then; stopping first makes the seek a plain setting that the play
// then starts from.
void FluidSynthDevice::StartFrom(std::int64_t tick) {
  if (tick >= song_.total_ticks) {
    state_ = State::kStopped;
    tick_ = song_.total_ticks;
    return;
  }
  if (fluid_player_get_status(player_) == FLUID_PLAYER_PLAYING) fluid_player_stop(player_);
  fluid_player_seek(player_, static_cast<int>(tick));
  fluid_player_play(player_);
  state_ = State::kPlaying;
  start_pending_ = true;
  pending_tick_ = tick;
  // Read after the seek and the play, as the value against which Settle sees whether the audio
  // thread has moved on.
  tick_when_issued_ = fluid_player_get_current_tick(player_);
}

void FluidSynthDevice::Halt() {
  // Has to come before the stop and while state_ is still kPlaying, or CurrentTick would only
  // return the old tick_. The callers set the new state afterwards.
  tick_ = CurrentTick();
  fluid_player_stop(player_);
}

void FluidSynthDevice::Play() {
  if (state_ == State::kClosed) return;
  Settle();
  if (state_ != State::kPlaying) StartFrom(tick_);
}

void FluidSynthDevice::PlayFromStart() {
  if (state_ == State::kClosed) return;
  Settle();
  StartFrom(0);
}

void FluidSynthDevice::Stop() {
  if (state_ == State::kClosed) return;
  Settle();
  if (state_ == State::kPlaying) Halt();
  // Also turns a pause into a stop with tick_ kept, after which Resume does nothing and Play goes
  // on from there.
  state_ = State::kStopped;
}

void FluidSynthDevice::Pause() {
  if (state_ == State::kClosed) return;
  Settle();
  if (state_ != State::kPlaying) return;
  Halt();
  state_ = State::kPaused;
}

void FluidSynthDevice::Resume() {
  if (state_ == State::kPaused) StartFrom(tick_);
}

void FluidSynthDevice::Seek(std::int64_t milliseconds) {
  if (state_ == State::kClosed) return;
  if (milliseconds < 0 || milliseconds > song_.LengthMilliseconds()) return;
  Settle();
  if (state_ == State::kPlaying) Halt();
  // The length is rounded to whole milliseconds, so an accepted time can lie just past the last
  // tick: a song of 1000.6 ms accepts 1001. The minimum pulls it back.
  tick_ = std::min(song_.MillisecondsToTick(static_cast<double>(milliseconds)), song_.total_ticks);
  state_ = State::kStopped;
}

std::string FluidSynthDevice::Mode() {
  if (state_ == State::kClosed) return {};
  Settle();
  switch (state_) {
    case State::kPlaying: return "playing";
    case State::kPaused: return "paused";
    default: return "stopped";
  }
}

std::string FluidSynthDevice::Position() {
  if (state_ == State::kClosed) return {};
  Settle();
  return std::to_string(std::llround(song_.TickToMilliseconds(CurrentTick())));
}

std::string FluidSynthDevice::Length() {
  if (state_ == State::kClosed) return {};
  return std::to_string(song_.LengthMilliseconds());
}

}  // namespace pokorin
