/*
 * Parses a standard MIDI file and converts between its ticks and milliseconds. ParseMidiFile
 * checks the header, then gives each track chunk to a TrackReader of its own, which writes notes,
 * programs and tempo changes straight into the shared MidiFile and returns the track's last tick
 * and hanging notes. Tempo changes gather track by track, so the map has to be sorted before the
 * conversions walk it. A failed read comes back as nullopt and ends the parse without a partial
 * result.
 */
#include "audio/midi_file.h"

#include <algorithm>
#include <cmath>

namespace pokorin {
namespace {

constexpr std::int32_t kDefaultTempo = 500000;

// Reads bytes from one chunk; every read fails once the chunk runs out.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool AtEnd() const { return position_ >= bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - position_; }

  std::optional<std::uint32_t> BigEndian(int count) {
    // Checked before any byte is taken, so a failure leaves position_ alone. Bytes 01 E0 read as 1
    // * 256 + 224 = 480.
    if (Remaining() < static_cast<std::size_t>(count)) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes_[position_++];
    return value;
  }

  std::optional<std::uint8_t> Byte() {
    if (AtEnd()) return std::nullopt;
    return bytes_[position_++];
  }

  // At most four bytes, as the file format allows.
  std::optional<std::uint32_t> VariableLength() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      const auto byte = Byte();
      if (!byte) return std::nullopt;
      // Seven bits from each byte, the high bit saying that more follow: 81 48 gives 1 * 128 + 72
      // = 200.
      value = (value << 7) | (*byte & 0x7F);
      if ((*byte & 0x80) == 0) return value;
    }
    return std::nullopt;
  }

  std::optional<std::span<const std::uint8_t>> Take(std::size_t count) {
    if (Remaining() < count) return std::nullopt;
    const auto taken = bytes_.subspan(position_, count);
    position_ += count;
    return taken;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

bool IsAsciiTag(std::span<const std::uint8_t> tag) {
  return std::all_of(tag.begin(), tag.end(), [](std::uint8_t c) { return c < 0x80; });
}

int DataBytesOf(std::uint8_t status) {
  const std::uint8_t kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

struct TrackResult {
  std::int64_t last_tick = 0;
  int hanging_notes = 0;
};

class TrackReader {
 public:
  TrackReader(std::span<const std::uint8_t> chunk, MidiFile& file) : reader_(chunk), file_(file) {}

  std::optional<TrackResult> Read() {
    // Stops at the end-of-track event, or at the end of the chunk when there is none; bytes after
    // that event are ignored.
    while (!reader_.AtEnd() && !ended_) {
      if (!ReadEvent()) return std::nullopt;
    }
    int hanging = 0;
    for (int count : sounding_) hanging += count;
    return TrackResult{tick_, hanging};
  }

 private:
  bool ReadEvent() {
    const auto delta = reader_.VariableLength();
    const auto first = delta ? reader_.Byte() : std::nullopt;
    if (!first) return false;
    tick_ += *delta;
    std::uint8_t status = *first;
    std::optional<std::uint8_t> pending_data;
    // A byte below 80 here is data under running status: after a note on 90 3C 40, the bytes 00 3E
    // 40 mean delta 0 and another note on, for key 3E. With no status to repeat, the track is
    // refused.
    if ((status & 0x80) == 0) {
      if (running_status_ == 0) return false;
      pending_data = status;
      status = running_status_;
    }
    if (status == 0xFF) return ReadMeta();
    if (status == 0xF0 || status == 0xF7) return ReadSysEx();
    if (status >= 0xF0) return false;
    running_status_ = status;
    return ReadChannelMessage(status, pending_data);
  }

  bool ReadMeta() {
    // Meta and system-exclusive events cancel running status, so the event after one must bring
    // its own status byte.
    running_status_ = 0;
    const auto type = reader_.Byte();
    const auto length = type ? reader_.VariableLength() : std::nullopt;
    const auto data = length ? reader_.Take(*length) : std::nullopt;
    if (!data) return false;
    if (*type == 0x2F) ended_ = true;
    if (*type == 0x51) {
      if (data->size() != 3) return false;
      // Bytes 07 A1 20 give 500000 microseconds per quarter, or 120 quarters a minute. Zero is
      // refused because MillisecondsToTick divides by a value made from the tempo.
      const std::int32_t tempo = ((*data)[0] << 16) | ((*data)[1] << 8) | (*data)[2];
      if (tempo == 0) return false;
      file_.tempo_map.push_back({tick_, tempo});
    }
    return true;
  }

  bool ReadSysEx() {
    running_status_ = 0;
    const auto length = reader_.VariableLength();
    return length && reader_.Take(*length);
  }

  bool ReadChannelMessage(std::uint8_t status, std::optional<std::uint8_t> first_data) {
    std::uint8_t data[2] = {0, 0};
    for (int i = 0; i < DataBytesOf(status); ++i) {
      const auto byte = (i == 0 && first_data) ? first_data : reader_.Byte();
      if (!byte) return false;
      data[i] = *byte;
    }
    Note(status, data[0], data[1]);
    return true;
  }

  void Note(std::uint8_t status, std::uint8_t key, std::uint8_t value) {
    const int channel = status & 0x0F;
    // One counter for each channel and key: channel 9, key 36 is 9 * 128 + 36 = 1188. The mask
    // keeps a data byte above 7F from reaching past its channel's part of the array.
    const int index = channel * 128 + (key & 0x7F);
    ChannelUse& use = file_.channels[channel];
    switch (status & 0xF0) {
      case 0x90:
        if (value > 0) {
          ++sounding_[index];
          ++use.notes;
          use.lowest_key = std::min<int>(use.lowest_key, key);
          use.highest_key = std::max<int>(use.highest_key, key);
          break;
        }
        // A note on with velocity 0 counts as a note off.
        [[fallthrough]];
      case 0x80:
        // An off without a sounding note is ignored; a negative count would cancel out another
        // key's hanging note in the sum.
        if (sounding_[index] > 0) --sounding_[index];
        break;
      case 0xC0:
        // The channel keeps the first program it selects, while programs_selected gathers them all
        // for loading the soundfont.
        if (use.program < 0) use.program = key;
        file_.programs_selected.set(key & 0x7F);
        break;
      default:
        break;
    }
  }

  ByteReader reader_;
  MidiFile& file_;
  std::int64_t tick_ = 0;
  std::uint8_t running_status_ = 0;
  bool ended_ = false;
  std::array<int, 16 * 128> sounding_{};
};

bool ReadHeader(ByteReader& reader, MidiFile& file) {
  const auto tag = reader.Take(4);
  if (!tag || !std::equal(tag->begin(), tag->end(), "MThd")) return false;
  const auto length = reader.BigEndian(4);
  const auto format = reader.BigEndian(2);
  const auto tracks = reader.BigEndian(2);
  const auto division = reader.BigEndian(2);
  if (!length || !format || !tracks || !division) return false;
  if (*length != 6 || *format > 2) return false;
  // The top bit marks a time-code division instead of ticks per quarter, and zero would be a
  // divisor in the conversions.
  if ((*division & 0x8000) != 0 || *division == 0) return false;
  if (*tracks > kMostTracks) return false;
  file.format = static_cast<int>(*format);
  file.track_count = static_cast<int>(*tracks);
  file.ticks_per_quarter = static_cast<int>(*division);
  return true;
}

// The next track chunk, passing over chunks of other kinds.
std::optional<std::span<const std::uint8_t>> NextTrackChunk(ByteReader& reader) {
  for (;;) {
    const auto tag = reader.Take(4);
    const auto length = tag ? reader.BigEndian(4) : std::nullopt;
    if (!length || !IsAsciiTag(*tag)) return std::nullopt;
    const auto body = reader.Take(*length);
    if (!body) return std::nullopt;
    if (std::equal(tag->begin(), tag->end(), "MTrk")) return body;
  }
}

void SortTempoMap(MidiFile& file) {
  // Stable, so of two changes at one tick the one read later stays last and takes effect, while
  // the earlier spans no ticks.
  std::stable_sort(file.tempo_map.begin(), file.tempo_map.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  // Gives the map an entry at tick 0, so that both conversions have a tempo from the start of the
  // song.
  if (file.tempo_map.empty() || file.tempo_map.front().tick > 0) {
    file.tempo_map.insert(file.tempo_map.begin(), {0, kDefaultTempo});
  }
}

}  // namespace

std::optional<MidiFile> ParseMidiFile(std::span<const std::uint8_t> bytes) {
  ByteReader reader(bytes);
  MidiFile file;
  if (!ReadHeader(reader, file)) return std::nullopt;
  for (int track = 0; track < file.track_count; ++track) {
    const auto chunk = NextTrackChunk(reader);
    if (!chunk) return std::nullopt;
    const auto result = TrackReader(*chunk, file).Read();
    if (!result) return std::nullopt;
    file.total_ticks = std::max(file.total_ticks, result->last_tick);
    file.hanging_notes += result->hanging_notes;
  }
  SortTempoMap(file);
  return file;
}

bool ReadsAsMidiHeader(std::span<const std::uint8_t> first_bytes) {
  ByteReader reader(first_bytes);
  MidiFile file;
  return ReadHeader(reader, file);
}

double MidiFile::TickToMilliseconds(std::int64_t tick) const {
  double milliseconds = 0.0;
  // Adds up the stretches of constant tempo before the tick. With 480 ticks per quarter, tempo
  // 500000 from tick 0 and 250000 from 960, tick 1440 is 1000 + 250 = 1250 ms.
  for (std::size_t i = 0; i < tempo_map.size() && tempo_map[i].tick < tick; ++i) {
    const std::int64_t segment_end =
        i + 1 < tempo_map.size() ? std::min(tempo_map[i + 1].tick, tick) : tick;
    milliseconds += static_cast<double>(segment_end - tempo_map[i].tick) *
                    tempo_map[i].microseconds_per_quarter / ticks_per_quarter / 1000.0;
  }
  return milliseconds;
}

std::int64_t MidiFile::MillisecondsToTick(double milliseconds) const {
  double elapsed = 0.0;
  for (std::size_t i = 0; i < tempo_map.size(); ++i) {
    const double ms_per_tick = tempo_map[i].microseconds_per_quarter / 1000.0 / ticks_per_quarter;
    const bool last = i + 1 == tempo_map.size();
    const double segment_ms =
        last ? 0.0 : static_cast<double>(tempo_map[i + 1].tick - tempo_map[i].tick) * ms_per_tick;
    // The last tempo has no end and takes whatever time is left. The result is rounded up to a
    // whole tick: at 480 ticks per quarter and tempo 500000, 10 ms is 9.6 ticks and gives 10.
    if (last || milliseconds < elapsed + segment_ms) {
      // A small allowance keeps whole milliseconds that land exactly on a
      // tick from being pushed to the next one by rounding.
      return tempo_map[i].tick +
             static_cast<std::int64_t>(std::ceil((milliseconds - elapsed) / ms_per_tick - 1e-6));
    }
    elapsed += segment_ms;
  }
  return 0;
}

std::int64_t MidiFile::LengthMilliseconds() const {
  return std::llround(TickToMilliseconds(total_ticks));
}

}  // namespace pokorin
