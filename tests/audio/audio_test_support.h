// What the audio tests share: a temporary folder, small songs written on the
// spot, a platform whose event step the test scripts, and a sequencer fake
// that logs what the music player asks of it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/midi_device.h"
#include "audio/sounds/midi_writer.h"
#include "platform/platform.h"
#include "tests/support/null_platform.h"

namespace pokorin::testing {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pokorin-audio-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// At 120 beats a minute and 480 ticks a quarter, 24 ticks are 25 ms.
constexpr int kTicksPerQuarter = 480;
inline std::int64_t TicksOf(int milliseconds) { return milliseconds * 24 / 25; }

// Piano notes of `note_ms` every `every_ms`, the song ending at `song_ms`.
inline std::vector<std::uint8_t> PianoSong(int note_ms, int every_ms, int song_ms) {
  sounds::MidiTrack track;
  track.Program(0, 0, 0);
  for (int at = 0; at + note_ms <= song_ms; at += every_ms) {
    track.Note(TicksOf(at), TicksOf(note_ms), 0, 72, 110);
  }
  return sounds::EncodeMidiFile(kTicksPerQuarter, {track}, TicksOf(song_ms));
}

// Two beats at 120 beats a minute (1000 ms), then two at 60 (2000 ms): 3000 ms.
inline std::vector<std::uint8_t> TempoChangeSong() {
  sounds::MidiTrack conductor;
  conductor.Tempo(0, 500000);
  conductor.Tempo(960, 1000000);
  sounds::MidiTrack notes;
  notes.Program(0, 0, 0);
  for (int beat = 0; beat < 4; ++beat) notes.Note(beat * 480, 400, 0, 67 + beat, 100);
  return sounds::EncodeMidiFile(kTicksPerQuarter, {conductor, notes}, 1920);
}

// Thrown by the platform when a loop under test has run as long as allowed.
struct LoopStillRunning {};

// A platform whose event step runs the test's script: `each_pass` once per
// call, and LoopStillRunning once `pass_limit` calls have been made.
class ScriptedPlatform : public NullPlatform {
 public:
  std::function<void(int pass)> each_pass = [](int) {};
  int pass_limit = 1000;
  int passes = 0;
  int longest_wait_ms = 0;
  int shortest_wait_ms = 1 << 30;
  int last_wait_ms = 0;

  void DoEvents(int max_wait_ms) override {
    longest_wait_ms = std::max(longest_wait_ms, max_wait_ms);
    shortest_wait_ms = std::min(shortest_wait_ms, max_wait_ms);
    last_wait_ms = max_wait_ms;
    if (passes == pass_limit) throw LoopStillRunning{};
    each_pass(passes++);
  }
};

// A sequencer that logs every command and behaves like a simple one: it
// answers "" while closed, and the test ends the song with EndSong.
class LoggingDevice : public MidiDevice {
 public:
  struct Shared {
    std::vector<std::string> log;
    bool open = false;
    bool at_end = false;
    std::string mode = "stopped";
    std::string position_reply = "0";
    std::string length_reply = "0";
    bool resumes = true;
  };

  explicit LoggingDevice(Shared& shared) : s_(shared) {}

  void Open(const std::string& path) override {
    s_.log.push_back("open " + path);
    s_.open = !path.empty();
    s_.mode = "stopped";
    s_.at_end = false;
  }
  void Close() override {
    s_.log.push_back("close");
    s_.open = false;
  }
  void Play() override {
    s_.log.push_back("play");
    if (!s_.at_end) Set("playing");
  }
  void PlayFromStart() override {
    s_.log.push_back("play from 0");
    s_.at_end = false;
    Set("playing");
  }
  void Stop() override {
    s_.log.push_back("stop");
    Set("stopped");
  }
  void Pause() override {
    s_.log.push_back("pause");
    if (s_.mode == "playing") Set("paused");
  }
  void Resume() override {
    s_.log.push_back("resume");
    if (s_.mode == "paused") Set("playing");
  }
  void Seek(std::int64_t milliseconds) override {
    s_.log.push_back("seek " + std::to_string(milliseconds));
    Set("stopped");
  }
  std::string Mode() override { return s_.open ? s_.mode : ""; }
  std::string Position() override { return s_.open ? s_.position_reply : ""; }
  std::string Length() override { return s_.open ? s_.length_reply : ""; }
  bool ResumesAfterPause() const override { return s_.resumes; }

  // The song plays to its end.
  static void EndSong(Shared& shared) {
    shared.mode = "stopped";
    shared.at_end = true;
  }

 private:
  void Set(const char* mode) {
    if (s_.open) s_.mode = mode;
  }
  Shared& s_;
};

}  // namespace pokorin::testing
