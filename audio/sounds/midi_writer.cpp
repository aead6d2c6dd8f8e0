/*
 * Collects MIDI events with absolute ticks and ready-made bytes, then turns them into a file.
 * Events may be added in whatever order; EncodeEvents sorts them and converts ticks to deltas, and
 * EncodeMidiFile puts each track's bytes behind a chunk header. Channels and data bytes are
 * checked as events are added, so a bad value throws std::out_of_range there.
 */
#include "audio/sounds/midi_writer.h"

#include <algorithm>
#include <stdexcept>

namespace pokorin::sounds {
namespace {

// Splits the value into 7-bit groups, lowest first, and emits them highest first with the top bit
// set on all but the last. 480 is 3 * 128 + 96 and becomes 0x83 0x60; zero still gives one byte.
// Five groups are enough for 32 bits.
void PutVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t groups[5];
  int count = 0;
  do {
    groups[count++] = value & 0x7F;
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(groups[--count] | 0x80);
  out.push_back(groups[0]);
}

// Only the lowest `bytes` bytes are kept, so the value must fit: a tempo has three, and 500000
// becomes 07 A1 20.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back((value >> shift) & 0xFF);
}

std::vector<std::uint8_t> MetaEvent(std::uint8_t type, std::vector<std::uint8_t> data) {
  std::vector<std::uint8_t> bytes{0xFF, type};
  PutVariableLength(bytes, static_cast<std::uint32_t>(data.size()));
  bytes.insert(bytes.end(), data.begin(), data.end());
  return bytes;
}

// A set top bit marks a status byte in MIDI, so a larger value would be read as a new event.
std::uint8_t DataByte(int value) {
  if (value < 0 || value > 127) throw std::out_of_range("MIDI data byte out of range");
  return static_cast<std::uint8_t>(value);
}

std::uint8_t StatusByte(int kind, int channel) {
  if (channel < 0 || channel > 15) throw std::out_of_range("MIDI channel out of range");
  return static_cast<std::uint8_t>(kind | channel);
}

}  // namespace

void MidiTrack::Add(std::int64_t tick, Order order, std::vector<std::uint8_t> bytes) {
  if (tick < 0) throw std::out_of_range("MIDI event before the start");
  events_.push_back({tick, order, std::move(bytes)});
}

void MidiTrack::Name(std::string_view name) {
  Add(0, kSetting, MetaEvent(0x03, std::vector<std::uint8_t>(name.begin(), name.end())));
}

void MidiTrack::Tempo(std::int64_t tick, std::int32_t microseconds_per_quarter) {
  std::vector<std::uint8_t> data;
  PutBigEndian(data, static_cast<std::uint32_t>(microseconds_per_quarter), 3);
  Add(tick, kSetting, MetaEvent(0x51, std::move(data)));
}

void MidiTrack::TimeSignature(std::int64_t tick, int numerator, int denominator_power) {
  Add(tick, kSetting,
      MetaEvent(0x58, {DataByte(numerator), DataByte(denominator_power), 24, 8}));
}

// Flats are negative and stored in two's complement: three flats, -3, become 0xFD.
void MidiTrack::KeySignature(std::int64_t tick, int sharps, bool minor) {
  Add(tick, kSetting,
      MetaEvent(0x59, {static_cast<std::uint8_t>(static_cast<std::int8_t>(sharps)),
                       static_cast<std::uint8_t>(minor ? 1 : 0)}));
}

void MidiTrack::Program(std::int64_t tick, int channel, int program) {
  Add(tick, kSetting, {StatusByte(0xC0, channel), DataByte(program)});
}

void MidiTrack::Control(std::int64_t tick, int channel, int controller, int value) {
  Add(tick, kSetting, {StatusByte(0xB0, channel), DataByte(controller), DataByte(value)});
}

// A note-on with velocity 0 means note-off in MIDI, and with no duration the note-off would sort
// before its own note-on and leave the key sounding; both are refused.
void MidiTrack::Note(std::int64_t tick, std::int64_t duration, int channel, int key, int velocity) {
  if (duration <= 0 || velocity <= 0) throw std::out_of_range("MIDI note without length or force");
  Add(tick, kNoteOn, {StatusByte(0x90, channel), DataByte(key), DataByte(velocity)});
  Add(tick + duration, kNoteOff, {StatusByte(0x80, channel), DataByte(key), 0});
}

std::vector<std::uint8_t> MidiTrack::EncodeEvents(std::int64_t end_tick) const {
  std::vector<const Event*> sorted;
  sorted.reserve(events_.size());
  for (const Event& event : events_) sorted.push_back(&event);
  // The sort must be stable: settings at the same tick keep the order they were added in, which
  // matters when one depends on another. Sorting pointers leaves `events_` untouched.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Event* a, const Event* b) {
    return a->tick != b->tick ? a->tick < b->tick : a->order < b->order;
  });

  std::vector<std::uint8_t> out;
  std::int64_t now = 0;
  for (const Event* event : sorted) {
    PutVariableLength(out, static_cast<std::uint32_t>(event->tick - now));
    out.insert(out.end(), event->bytes.begin(), event->bytes.end());
    now = event->tick;
  }
  // When events run past `end_tick`, the maximum makes this delta 0 instead of negative.
  PutVariableLength(out, static_cast<std::uint32_t>(std::max(end_tick, now) - now));
  const auto end_of_track = MetaEvent(0x2F, {});
  out.insert(out.end(), end_of_track.begin(), end_of_track.end());
  return out;
}

std::vector<std::uint8_t> EncodeMidiFile(int ticks_per_quarter, const std::vector<MidiTrack>& tracks,
                                         std::int64_t end_tick) {
  std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
  PutBigEndian(out, 6, 4);
  PutBigEndian(out, tracks.size() > 1 ? 1 : 0, 2);
  PutBigEndian(out, static_cast<std::uint32_t>(tracks.size()), 2);
  PutBigEndian(out, static_cast<std::uint32_t>(ticks_per_quarter), 2);
  for (const MidiTrack& track : tracks) {
    // Encoded before the header is written, because the chunk's byte length comes ahead of its
    // events.
    const auto events = track.EncodeEvents(end_tick);
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    PutBigEndian(out, static_cast<std::uint32_t>(events.size()), 4);
    out.insert(out.end(), events.begin(), events.end());
  }
  return out;
}

}  // namespace pokorin::sounds
