// What the music player needs to know of a Standard MIDI File before it plays
// it: its tracks' length in ticks and the tempo map that turns ticks into
// milliseconds. Read as strictly as the synthesizer reads files, so a file
// read here is one it will play.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pokorin {

struct TempoChange {
  std::int64_t tick;
  std::int32_t microseconds_per_quarter;
};

struct ChannelUse {
  int program = -1;  // the first program change on the channel, -1 if none
  int notes = 0;
  int lowest_key = 127;
  int highest_key = 0;
};

struct MidiFile {
  int format = 0;
  int track_count = 0;
  int ticks_per_quarter = 0;
  // The tick of the last event of the longest track, its end included.
  std::int64_t total_ticks = 0;
  // In tick order, starting at tick 0 (120 beats a minute unless the file
  // says otherwise at its start).
  std::vector<TempoChange> tempo_map;
  std::array<ChannelUse, 16> channels{};
  // Every program number a program change selects, on any channel.
  std::bitset<128> programs_selected;
  // Notes still sounding when their track ends.
  int hanging_notes = 0;

  double TickToMilliseconds(std::int64_t tick) const;
  // The first tick at or after `milliseconds`.
  std::int64_t MillisecondsToTick(double milliseconds) const;
  std::int64_t LengthMilliseconds() const;
};

// The synthesizer's player takes no more tracks than this: it plays a file of
// 128 tracks or more as silence.
constexpr int kMostTracks = 127;

// Empty when the bytes are no complete Standard MIDI File with ticks per
// quarter note and at most kMostTracks tracks (SMPTE timing is refused, as
// the synthesizer refuses it).
std::optional<MidiFile> ParseMidiFile(std::span<const std::uint8_t> bytes);

// Whether the file's first 14 bytes are a header ParseMidiFile takes.
bool ReadsAsMidiHeader(std::span<const std::uint8_t> first_bytes);

}  // namespace pokorin
