// The game's tune file, judged before it is read: by its size, then by its
// header, then whole, so that a file no synthesizer would play for a human to
// hear costs no more than no file at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/midi_file.h"

namespace pokorin {

// General MIDI tunes are kilobytes (the longest of a free set of game tunes
// is 53 KB); a file this much larger is no tune.
constexpr std::uint64_t kLargestTuneBytes = 2u << 20;
// A tune shorter than this would be replayed faster than anyone hears a tune.
constexpr std::int64_t kShortestTuneMilliseconds = 100;

struct TuneFile {
  std::vector<std::uint8_t> bytes;
  MidiFile song;
};

// Empty when there is no regular file at `path`, when it is larger than
// kLargestTuneBytes or its header is no Standard MIDI File's (both told
// before the rest is read), when it does not read as a whole, or when it
// holds no track or lasts less than kShortestTuneMilliseconds.
std::optional<TuneFile> ReadTuneFile(const std::string& path);

}  // namespace pokorin
