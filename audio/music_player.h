// The music player, clsMIDI: one song on the MIDI sequencer, played once,
// looped while the window's events keep running, paused, resumed and stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/cell_code.h"
#include "platform/platform.h"
#include "audio/midi_device.h"

namespace pokorin {

class clsMIDI {
 public:
  // Creation stops and closes the device, so nothing is open.
  clsMIDI(Platform& platform, std::unique_ptr<MidiDevice> device);
  // Release stops and closes the device.
  ~clsMIDI();
  clsMIDI(const clsMIDI&) = delete;
  clsMIDI& operator=(const clsMIDI&) = delete;

  // The name last given, unchanged.
  const std::string& FileName() const { return stored_file_name_; }
  // Stops and closes whatever was open and opens `NewFileName`; does not play.
  void FileName(std::string_view NewFileName);

  // From the current position to the end, once; ends any looping.
  void Play();
  // Halts the music and ends any looping.
  void StopM();
  // The device's reply, unchanged: milliseconds from the start.
  std::string Position();
  // Moves to `NewPosition` (milliseconds, as text) and halts there.
  void Position(std::string_view NewPosition);
  // Milliseconds; 0 when the device gives no answer.
  std::int32_t Length();
  // Goes on after Pause; on a sequencer that cannot do that, plays again:
  // looping when the loop was on, once otherwise.
  void ResumeM();
  // Plays without end, replaying from the start whenever the music has
  // stopped, and lets the window's events run between polls, waiting for the
  // next event or the song's end. Returns only
  // when the music has stopped while the loop is off (after StopM or Play
  // from one of those events).
  void PlayLoop();
  void Pause();
  // The device's mode, upper-cased: "PLAYING", "PAUSED", "STOPPED", or "".
  std::string Mode();

 private:
  // Whether the sequencer lacks a resume, which decides how ResumeM resumes.
  bool IsWindowsNT() const;

  // How long the loop may wait for a window event before it polls again: until
  // the song's predicted end, so that the replay comes on time, but no longer
  // than a second (the loop then looks again, as for a closed or paused
  // device), and never so short that a pass spins.
  int MillisecondsToNextPoll();
  static constexpr int kLongestWaitMs = 1000;
  static constexpr int kShortestWaitMs = 2;

  Platform& platform_;
  std::unique_ptr<MidiDevice> device_;
  std::string stored_file_name_;
  std::string ShortName;
  std::string StatusText;
  Truth LoopFlag = kFalse;
};

}  // namespace pokorin
