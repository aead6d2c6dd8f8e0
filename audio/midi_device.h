// The MIDI sequencer as the music player drives it: one song at a time, with
// the status replies given as texts, the way a sequencer answers them.
#pragma once

#include <cstdint>
#include <string>

namespace pokorin {

class MidiDevice {
 public:
  virtual ~MidiDevice() = default;

  // Opens the song at `path`, stopped at its start. A song that cannot be
  // played leaves the device closed; while it is closed every command does
  // nothing and every query answers "".
  virtual void Open(const std::string& path) = 0;
  virtual void Close() = 0;

  // Plays from the current position to the end, once; goes on if playing.
  virtual void Play() = 0;
  virtual void PlayFromStart() = 0;
  // Halts, keeping the position.
  virtual void Stop() = 0;
  virtual void Pause() = 0;
  // Goes on from where a pause halted.
  virtual void Resume() = 0;
  // Halts at `milliseconds` from the start; a position outside the song is
  // refused and changes nothing.
  virtual void Seek(std::int64_t milliseconds) = 0;

  // "playing", "paused" or "stopped" (also once the song has played to its end).
  virtual std::string Mode() = 0;
  // Milliseconds from the start, in decimal digits.
  virtual std::string Position() = 0;
  virtual std::string Length() = 0;

  // False for a sequencer that cannot take up a paused song again; the player
  // then resumes by playing instead.
  virtual bool ResumesAfterPause() const = 0;
};

}  // namespace pokorin
