// The game's own sounds as the build makes them: five cue WAVs and the tune.
#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/midi_file.h"
#include "audio/whole_file.h"
#include "audio/sounds/cue_sounds.h"
#include "audio/sounds/score_text.h"
#include "audio/sounds/tune.h"

namespace pokorin {
namespace {

// Checks the sounds the build left in POKORIN_SOUNDS_DIR, both by their properties and by
// comparing them with freshly generated bytes. Cue files go through ReadWav, which turns them into
// samples scaled to full scale 1, and then through level, length and pitch measurements;
// Periodicity tells tones from noise. The tune is read with ParseMidiFile and judged by its
// length, its loop point and its instruments. The score text parsers are tested directly on short
// strings, with 480 ticks to a quarter note and 1920 to a bar.
const std::string kBuilt = POKORIN_SOUNDS_DIR;

// The zeros mean "not read yet": ReadWav relies on bits and format staying 0 until a format chunk
// has been seen.
struct Wav {
  int format = 0;
  int channels = 0;
  int sample_rate = 0;
  int bits = 0;
  std::vector<double> samples;  // full scale = 1
};

std::uint32_t Little(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  // Goes from the last byte to the first, so the first ends up lowest: 44 AC 00 00 in hex gives
  // 0xAC44 = 44100. The result holds at most 4 bytes, and at() throws for a read past the end.
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes.at(at + i);
  return value;
}

// A strict reader: the RIFF size, the format chunk and the data chunk must
// all agree with the file's length.
std::optional<Wav> ReadWav(const std::vector<std::uint8_t>& bytes) {
  auto tag = [&](std::size_t at, const char* expected) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, expected, 4) == 0;
  };
  // The tag checks come first and prove that 12 bytes are there before the size is read at 4. That
  // size leaves out the first 8 bytes, hence the + 8.
  if (!tag(0, "RIFF") || !tag(8, "WAVE") || Little(bytes, 4, 4) + 8 != bytes.size()) return std::nullopt;
  Wav wav;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint32_t size = Little(bytes, at + 4, 4);
    if (at + 8 + size > bytes.size()) return std::nullopt;
    if (tag(at, "fmt ")) {
      wav.format = static_cast<int>(Little(bytes, at + 8, 2));
      wav.channels = static_cast<int>(Little(bytes, at + 10, 2));
      wav.sample_rate = static_cast<int>(Little(bytes, at + 12, 4));
      wav.bits = static_cast<int>(Little(bytes, at + 22, 2));
      // The stored bytes per second must agree with the other fields: 44100 Hz, one channel and 16
      // bits give 88200.
      if (Little(bytes, at + 16, 4) != static_cast<std::uint32_t>(wav.sample_rate * wav.channels * wav.bits / 8)) {
        return std::nullopt;
      }
    } else if (tag(at, "data")) {
      // As bits is 0 before the format chunk, data that comes ahead of it is refused here as well.
      if (wav.bits != 16 || size % 2 != 0) return std::nullopt;
      for (std::size_t i = 0; i < size; i += 2) {
        // The cast to int16_t restores the sign: 0x8000 becomes -32768 and so -1.0, while the
        // highest value, 32767, stays just below 1.
        wav.samples.push_back(static_cast<std::int16_t>(Little(bytes, at + 8 + i, 2)) / 32768.0);
      }
    }
    // Chunks start at even offsets, so an odd size is followed by one padding byte: a size of 5
    // moves on by 14. If that byte is absent at the end, the final length check refuses the file.
    at += 8 + size + (size & 1);
  }
  if (at != bytes.size() || wav.format == 0) return std::nullopt;
  return wav;
}

// How periodic the sound is where it is loud: the median, over its loud
// stretches, of the best normalized autocorrelation at a pitch between 80 Hz
// and 2 kHz. Near 1 for a tone, low for noise.
double Periodicity(const std::vector<double>& samples, int sample_rate) {
  constexpr std::size_t kWindow = 1024;
  std::vector<double> energies;
  // Leaves a second window free after each one, because the correlation below reads up to lag
  // samples further on. That holds while lag stays within kWindow; at 44100 Hz it reaches 550. The
  // sound must be longer than 2048 samples, or there is no window to take the maximum of.
  for (std::size_t start = 0; start + 2 * kWindow < samples.size(); start += kWindow) {
    double energy = 0.0;
    for (std::size_t i = 0; i < kWindow; ++i) energy += samples[start + i] * samples[start + i];
    energies.push_back(energy);
  }
  const double loudest = *std::max_element(energies.begin(), energies.end());
  std::vector<double> scores;
  for (std::size_t w = 0; w < energies.size(); ++w) {
    // The loudest window always passes this test, so scores is never empty. Quiet tails are left
    // out because they would pull the median towards noise.
    if (energies[w] < 0.1 * loudest) continue;
    const std::size_t start = w * kWindow;
    double best = 0.0;
    // At 44100 Hz the lags run from 22 to 550 samples, which is about 2005 Hz down to 80 Hz.
    for (int lag = sample_rate / 2000; lag < sample_rate / 80; ++lag) {
      double product = 0.0, a = 0.0, b = 0.0;
      for (std::size_t i = 0; i < kWindow; ++i) {
        const double x = samples[start + i], y = samples[start + i + lag];
        product += x * y;
        a += x * x;
        b += y * y;
      }
      // Dividing by both energies makes the score independent of loudness, and the tiny constant
      // avoids 0 / 0 on silence.
      best = std::max(best, product / std::sqrt(a * b + 1e-12));
    }
    scores.push_back(best);
  }
  std::sort(scores.begin(), scores.end());
  return scores[scores.size() / 2];
}

TEST(CueSoundsTest, EachCueIsAShortCleanPcmSoundOfItsKind) {
  struct Case {
    const char* name;
    double shortest_s;
    double longest_s;
    bool tonal;
  };
  const Case cases[] = {
      {"se1", 0.5, 1.5, true},   // fanfare
      {"se2", 0.3, 1.2, false},  // whoosh
      {"se3", 0.15, 0.6, false},  // crunch
      {"se4", 0.5, 2.0, true},   // chime
      {"se5", 0.3, 1.0, true},   // boing
  };
  for (const Case& c : cases) {
    const auto bytes = ReadWholeFile(kBuilt + "/" + c.name + ".wav");
    ASSERT_TRUE(bytes) << c.name;
    const auto wav = ReadWav(*bytes);
    ASSERT_TRUE(wav) << c.name;
    EXPECT_EQ(wav->format, 1) << c.name;
    EXPECT_EQ(wav->channels, 1) << c.name;
    EXPECT_EQ(wav->sample_rate, 44100) << c.name;
    const double seconds = static_cast<double>(wav->samples.size()) / wav->sample_rate;
    EXPECT_GE(seconds, c.shortest_s) << c.name;
    EXPECT_LE(seconds, c.longest_s) << c.name;

    double peak = 0.0, energy = 0.0;
    for (double sample : wav->samples) {
      peak = std::max(peak, std::abs(sample));
      energy += sample * sample;
    }
    const double rms = std::sqrt(energy / static_cast<double>(wav->samples.size()));
    EXPECT_GT(peak, 0.5) << c.name;
    EXPECT_LT(peak, 0.99) << c.name << " must not clip";
    EXPECT_GT(rms, 0.05) << c.name;
    // 0.01 of full scale is about 327 of the 32768 steps.
    EXPECT_LT(std::abs(wav->samples.front()), 0.01) << c.name << " starts with a click";
    EXPECT_LT(std::abs(wav->samples.back()), 0.01) << c.name << " ends with a click";
    // Compares two truth values, so it checks both ways: tonal cues must score above 0.7 and the
    // noisy ones must not.
    EXPECT_EQ(Periodicity(wav->samples, wav->sample_rate) > 0.7, c.tonal) << c.name;
  }
}

TEST(TuneTest, IsAMinuteLongLoopForSeveralInstruments) {
  const std::string path = kBuilt + "/bgm.mid";
  EXPECT_TRUE(fluid_is_midifile(path.c_str()));
  const auto bytes = ReadWholeFile(path);
  ASSERT_TRUE(bytes);
  const auto tune = ParseMidiFile(*bytes);
  ASSERT_TRUE(tune);

  EXPECT_EQ(tune->format, 1);
  EXPECT_GE(tune->LengthMilliseconds(), 55000);
  EXPECT_LE(tune->LengthMilliseconds(), 70000);
  // The loop point falls on a bar line and no note sounds across it.
  EXPECT_EQ(tune->total_ticks % (4 * tune->ticks_per_quarter), 0);
  EXPECT_EQ(tune->hanging_notes, 0);

  std::set<int> programs;
  for (int channel = 0; channel < 16; ++channel) {
    const ChannelUse& use = tune->channels[channel];
    // Channel 9, counted from 0, is the General MIDI drum channel and needs no program. A negative
    // program on any other channel that has notes means none was selected.
    if (channel != 9 && use.notes > 0) {
      EXPECT_GE(use.program, 0) << "channel " << channel << " plays without an instrument";
      programs.insert(use.program);
    }
  }
  // The set counts distinct programs, so two channels with the same instrument count once.
  EXPECT_GE(programs.size(), 4u);
  EXPECT_GT(tune->channels[9].notes, 0) << "no drums";
}

TEST(SoundFilesTest, TheBuildMakesTheSameBytesEveryTime) {
  for (std::string_view name : sounds::kCueNames) {
    const auto built = ReadWholeFile(kBuilt + "/" + std::string(name) + ".wav");
    ASSERT_TRUE(built) << name;
    EXPECT_EQ(sounds::CueWavFile(name), *built) << name;
    // Two calls in one process must agree as well, which would catch state carried over from one
    // call to the next.
    EXPECT_EQ(sounds::CueWavFile(name), sounds::CueWavFile(name)) << name;
  }
  const auto built_tune = ReadWholeFile(kBuilt + "/bgm.mid");
  ASSERT_TRUE(built_tune);
  EXPECT_EQ(sounds::TuneMidiFile(), *built_tune);
  EXPECT_EQ(sounds::TuneMidiFile(), sounds::TuneMidiFile());
}

TEST(ScoreTextTest, ReadsNotesAndChords) {
  // The first bar adds up exactly: 480 + 240 + 240 + 960 = 1920. Keys are 12 * (octave + 1) plus
  // the semitones above C, so F#5 is 72 + 6 = 78 and Bb3 is 48 + 10 = 58.
  const auto notes = sounds::ParseNotes("C4q F#5e Bb3e rh | G2w", 480, 1920);
  ASSERT_EQ(notes.size(), 5u);
  EXPECT_EQ(notes[0].key, 60);
  EXPECT_EQ(notes[1].key, 78);
  EXPECT_EQ(notes[2].key, 58);
  EXPECT_EQ(notes[3].key, sounds::kRest);
  EXPECT_EQ(notes[3].ticks, 960);
  EXPECT_EQ(notes[4].key, 43);

  // Chords in a bar share it equally, so Am7 and D7 get 960 ticks each. Roots count semitones from
  // C, which makes A 9.
  const auto chords = sounds::ParseChords("G | Am7 D7", 1920);
  ASSERT_EQ(chords.size(), 3u);
  EXPECT_EQ(chords[0].intervals, (std::vector<int>{0, 4, 7}));
  EXPECT_EQ(chords[1].root, 9);
  EXPECT_EQ(chords[1].intervals, (std::vector<int>{0, 3, 7, 10}));
  EXPECT_EQ(chords[2].ticks, 960);
}

TEST(ScoreTextTest, RefusesAMistypedScore) {
  // The first two texts fail on the bar's length alone: three quarters make 1440 ticks and five
  // make 2400, not 1920.
  for (const char* text : {"C4q C4q C4q", "C4q C4q C4q C4q C4q", "H4w", "C4x C4h.", "Cq C4h.", "C4q. C4h."}) {
    EXPECT_THROW(sounds::ParseNotes(text, 480, 1920), std::invalid_argument) << text;
  }
  EXPECT_THROW(sounds::ParseChords("G | Gsus4", 1920), std::invalid_argument);
  // A bar line with no chord after it is an error, not an empty bar.
  EXPECT_THROW(sounds::ParseChords("G | ", 1920), std::invalid_argument);
}

}  // namespace
}  // namespace pokorin
