/*
 * Reads melodies and chord progressions written as text into pitches and tick lengths. Text is cut
 * into bars at '|' and into words at spaces; the parsers then eat each word from the front, pitch
 * first. Notes carry their own lengths, which must fill the bar exactly, while chords share a bar
 * equally. Malformed input ends in std::invalid_argument quoting the offending piece.
 */
#include "audio/sounds/score_text.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pokorin::sounds {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The `<=` keeps the empty part after a trailing separator: "a|" gives "a" and "", and empty
  // text gives one empty part. Both parsers therefore reject a stray '|' as an empty bar.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(separator, start), text.size());
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::string_view part : Split(text, ' ')) {
    if (!part.empty()) words.push_back(part);
  }
  return words;
}

[[noreturn]] void Fail(std::string_view what, std::string_view token) {
  throw std::invalid_argument(std::string(what) + ": \"" + std::string(token) + "\"");
}

// Reads a letter and its accidental from the front of `token`.
int PitchClass(std::string_view& token) {
  static constexpr int kNatural[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (token.empty() || token[0] < 'A' || token[0] > 'G') Fail("not a pitch", token);
  int pitch_class = kNatural[token[0] - 'A'];
  token.remove_prefix(1);
  if (!token.empty() && token[0] == '#') {
    ++pitch_class;
    token.remove_prefix(1);
  } else if (!token.empty() && token[0] == 'b') {
    --pitch_class;
    token.remove_prefix(1);
  }
  // Wraps accidentals that cross the octave: Cb is -1 and becomes 11, B# is 12 and becomes 0.
  return (pitch_class + 12) % 12;
}

// The divisions are whole-number ones, so `ticks_per_quarter` should be a multiple of 8 for a
// dotted sixteenth to be exact. At 480, "q." gives 480 * 3 / 2 = 720.
std::int64_t Length(std::string_view token, std::string_view whole, int ticks_per_quarter) {
  if (token.empty()) Fail("no length", whole);
  std::int64_t ticks = 0;
  switch (token[0]) {
    case 'w': ticks = 4 * ticks_per_quarter; break;
    case 'h': ticks = 2 * ticks_per_quarter; break;
    case 'q': ticks = ticks_per_quarter; break;
    case 'e': ticks = ticks_per_quarter / 2; break;
    case 's': ticks = ticks_per_quarter / 4; break;
    default: Fail("unknown length", whole);
  }
  token.remove_prefix(1);
  if (token == ".") return ticks * 3 / 2;
  if (!token.empty()) Fail("unknown length", whole);
  return ticks;
}

WrittenNote ParseNote(std::string_view token, int ticks_per_quarter) {
  const std::string_view whole = token;
  // Reading the first character needs a non-empty token, which Words() ensures by dropping empty
  // parts.
  if (token[0] == 'r') {
    token.remove_prefix(1);
    return {kRest, Length(token, whole, ticks_per_quarter)};
  }
  const int pitch_class = PitchClass(token);
  if (token.empty() || token[0] < '0' || token[0] > '8') Fail("no octave", whole);
  const int octave = token[0] - '0';
  token.remove_prefix(1);
  // C4 gives 12 * 5 + 0 = 60 and A4 gives 69. With octaves 0 to 8 the result stays within 12 to
  // 119, inside MIDI's key range.
  return {12 * (octave + 1) + pitch_class, Length(token, whole, ticks_per_quarter)};
}

WrittenChord ParseChord(std::string_view token, std::int64_t ticks) {
  const std::string_view whole = token;
  // PitchClass() removes the root from `token`, so the tests below see only the suffix: "Bbm7"
  // leaves "m7".
  WrittenChord chord{PitchClass(token), {}, ticks};
  if (token.empty()) {
    chord.intervals = {0, 4, 7};
  } else if (token == "m") {
    chord.intervals = {0, 3, 7};
  } else if (token == "7") {
    chord.intervals = {0, 4, 7, 10};
  } else if (token == "m7") {
    chord.intervals = {0, 3, 7, 10};
  } else {
    Fail("unknown chord", whole);
  }
  return chord;
}

}  // namespace

std::vector<WrittenNote> ParseNotes(std::string_view text, int ticks_per_quarter,
                                    std::int64_t bar_ticks) {
  std::vector<WrittenNote> notes;
  for (std::string_view bar : Split(text, '|')) {
    std::int64_t filled = 0;
    for (std::string_view token : Words(bar)) {
      notes.push_back(ParseNote(token, ticks_per_quarter));
      filled += notes.back().ticks;
    }
    if (filled != bar_ticks) Fail("bar does not add up", bar);
  }
  return notes;
}

std::vector<WrittenChord> ParseChords(std::string_view text, std::int64_t bar_ticks) {
  std::vector<WrittenChord> chords;
  for (std::string_view bar : Split(text, '|')) {
    const auto names = Words(bar);
    // The empty check comes first because it guards the remainder against division by zero. Two
    // chords in a bar of 1920 ticks get 960 each; seven would not divide evenly and are refused.
    if (names.empty() || bar_ticks % static_cast<std::int64_t>(names.size()) != 0) {
      Fail("bar cannot share its chords", bar);
    }
    for (std::string_view name : names) {
      chords.push_back(ParseChord(name, bar_ticks / static_cast<std::int64_t>(names.size())));
    }
  }
  return chords;
}

}  // namespace pokorin::sounds
