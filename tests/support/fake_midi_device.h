// A sequencer that plays nothing: it notes the commands it is given and
// answers its mode as a real one would.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/midi_device.h"

namespace pokorin::testing {

// Commands go into a log held through a shared pointer, so whoever else holds it can read what the
// device was told while the device itself belongs to its user. The commands that change the mode
// go through one helper, and the answers come from the same log, so a test can also set the mode
// or the open flag there directly.
struct MidiLog {
  std::vector<std::string> commands;
  std::string mode = "stopped";
  bool open = false;
};

class FakeMidiDevice final : public MidiDevice {
 public:
  explicit FakeMidiDevice(std::shared_ptr<MidiLog> log) : log_(std::move(log)) {}
  void Open(const std::string& path) override {
    Note("open " + path);
    log_->open = true;
    log_->mode = "stopped";
  }
  void Close() override {
    Note("close");
    log_->open = false;
  }
  void Play() override { Run("play", "playing"); }
  void PlayFromStart() override { Run("play from 0", "playing"); }
  void Stop() override { Run("stop", "stopped"); }
  void Pause() override { Run("pause", "paused"); }
  void Resume() override { Run("resume", "playing"); }
  void Seek(std::int64_t milliseconds) override { Note("seek " + std::to_string(milliseconds)); }
  std::string Mode() override { return log_->open ? log_->mode : ""; }
  std::string Position() override { return log_->open ? "0" : ""; }
  std::string Length() override { return log_->open ? "60000" : ""; }
  bool ResumesAfterPause() const override { return true; }

 private:
  void Note(std::string command) { log_->commands.push_back(std::move(command)); }
  void Run(const char* command, const char* mode) {
    Note(command);
    // A command to a closed device is noted but changes nothing: play before Open leaves the mode
    // "stopped".
    if (log_->open) log_->mode = mode;
  }
  std::shared_ptr<MidiLog> log_;
};

}  // namespace pokorin::testing
