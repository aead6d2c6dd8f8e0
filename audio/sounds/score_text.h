// A compact written score, so the tune reads as music in its source:
// melodies as "D5q B4e D5e G5q | ..." and harmony as "G | Em | C D | ...".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pokorin::sounds {

constexpr int kRest = -1;

struct WrittenNote {
  int key;  // MIDI key (C4 = 60), or kRest
  std::int64_t ticks;
};

// Tokens are a pitch (A to G, then # or b, then the octave digit) or r for a
// rest, followed by a length: w h q e s, with an optional dot. A "|" is a bar
// line, and every bar must come to exactly `bar_ticks`. Throws
// std::invalid_argument on anything else, so a mistyped bar fails the build.
std::vector<WrittenNote> ParseNotes(std::string_view text, int ticks_per_quarter,
                                    std::int64_t bar_ticks);

struct WrittenChord {
  int root;                    // pitch class, C = 0
  std::vector<int> intervals;  // semitones above the root, root first
  std::int64_t ticks;
};

// Bars separated by "|", each holding one or more chord names that share the
// bar equally: a root (A to G, # or b), then nothing (major), m, 7 or m7.
std::vector<WrittenChord> ParseChords(std::string_view text, std::int64_t bar_ticks);

}  // namespace pokorin::sounds
