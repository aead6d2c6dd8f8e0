// Writing Standard MIDI Files: one track's events by absolute tick, encoded
// with delta times, and a whole file from its tracks.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pokorin::sounds {

class MidiTrack {
 public:
  void Name(std::string_view name);
  void Tempo(std::int64_t tick, std::int32_t microseconds_per_quarter);
  void TimeSignature(std::int64_t tick, int numerator, int denominator_power);
  void KeySignature(std::int64_t tick, int sharps, bool minor);
  void Program(std::int64_t tick, int channel, int program);
  void Control(std::int64_t tick, int channel, int controller, int value);
  // A note-on at `tick` and its note-off `duration` ticks later.
  void Note(std::int64_t tick, std::int64_t duration, int channel, int key, int velocity);

  // The track chunk's events, ending with an end-of-track at `end_tick` or at
  // the last event, whichever is later.
  std::vector<std::uint8_t> EncodeEvents(std::int64_t end_tick) const;

 private:
  // Events at the same tick go settings first, then note-offs, then note-ons,
  // so a repeated key is released before it sounds again.
  enum Order : int { kSetting = 0, kNoteOff = 1, kNoteOn = 2 };
  struct Event {
    std::int64_t tick;
    Order order;
    std::vector<std::uint8_t> bytes;
  };
  void Add(std::int64_t tick, Order order, std::vector<std::uint8_t> bytes);

  std::vector<Event> events_;
};

// A format 0 file for one track, format 1 for more; every track ends at
// `end_tick` (or later, at its own last event).
std::vector<std::uint8_t> EncodeMidiFile(int ticks_per_quarter, const std::vector<MidiTrack>& tracks,
                                         std::int64_t end_tick);

}  // namespace pokorin::sounds
