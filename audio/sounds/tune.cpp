/*
 * Builds the tune's tracks from three written scores and a set of drum rules, then encodes them as
 * one MIDI file. Each scored part starts at tick 0 and adds up its note or chord lengths, so the
 * parts stay together only if the scores fill the same 32 bars. The bar number picks the section,
 * which changes the bells, the strings and the drums. The parts draw their velocities from one
 * shared generator, so the order in which they are added is part of the result.
 */
#include "audio/sounds/tune.h"

#include <algorithm>
#include <string_view>

#include "audio/sounds/midi_writer.h"
#include "audio/sounds/score_text.h"

namespace pokorin::sounds {
namespace {

constexpr int kQuarter = kTuneTicksPerQuarter;
constexpr int kEighth = kQuarter / 2;
constexpr std::int64_t kBar = kTuneBarTicks;

// General MIDI channels and programs (numbered from 0).
constexpr int kMelodyChannel = 0, kFlute = 73;
constexpr int kGuitarChannel = 1, kNylonGuitar = 24;
constexpr int kPadChannel = 2, kStrings = 48;
constexpr int kBassChannel = 3, kFingeredBass = 33;
constexpr int kBellChannel = 4, kGlockenspiel = 9;
// General MIDI keeps this channel for percussion, where the key picks the drum, so it is set up
// without a program.
constexpr int kDrumChannel = 9;

// Drum keys.
constexpr int kKick = 36, kSideStick = 37, kSnare = 38, kClosedHat = 42, kLowTom = 45,
              kMidTom = 47, kHighMidTom = 48, kCrash = 49, kHighTom = 50, kRide = 51, kShaker = 70;

constexpr std::string_view kMelody =
    // A
    "D5q B4e D5e G5q D5q | E5q. D5e B4q G4q | A4e B4e C5e E5e G5q E5q | F#5q. E5e D5h |"
    "D5q B4e D5e G5q A5q | B5q. A5e G5q E5q | E5e F#5e G5e E5e D5e C5e B4e A4e |"
    "G4h re B4e C5e C#5e |"
    // A'
    "D5q B4e D5e G5q D5q | E5q. D5e B4q G4q | C5e E5e G5e C6e B5q G5q | A5q. G5e F#5q D5q |"
    "D5q F#5e D5e B4q D5q | E5q G5e E5e B5q G5q | C6q. B5e A5q G5q | F#5q A5q D6h |"
    // B
    "E5h G5q E5q | F#5h A5q F#5q | D5q. E5e F#5q D5q | E5h B4h |"
    "C5q E5q A5q G5q | F#5q. E5e D5q A4q | B4e C5e D5e G5e E5q C5q | D5q F#5q A5q F#5e E5e |"
    // A''
    "D5q B4e D5e G5q D5q | E5q. D5e B4q G4q | A4e B4e C5e E5e G5q E5q | F#5q. E5e D5h |"
    "B5q A5e G5e D5q G5q | E5q. F#5e G5q B5q | E5e G5e C6q B5e A5e F#5q | G5q D5e B4e A4q C5q";

// A bar may hold one chord or two, since AddGuitar plays four eighths, half a bar, for any chord
// shorter than a bar.
constexpr std::string_view kHarmony =
    "G | Em | C | D | G | Em | C D | G |"
    "G | Em | C | D | Bm | Em | Am7 | D7 |"
    "C | D | Bm | Em | Am | D | G C | D7 |"
    "G | Em | C | D | G | Em | C D7 | G D7";

// Each bar's last note steps into the next bar's root, and the final F# leads
// the loop back home to G.
constexpr std::string_view kBass =
    // A
    "G2q. G2e D3q F#2q | E2q. E2e G2q B2q | C3q. C3e E3q C#3q | D3q. D3e A2q F#2q |"
    "G2q. G2e D3q F#2q | E2q. E2e G2q B2q | C3q E3q D3q F#2q | G2q. G2e B2q A2q |"
    // A'
    "G2q. G2e D3q F#2q | E2q. E2e G2q B2q | C3q. C3e E3q C#3q | D3q. D3e A2q C#3q |"
    "B2q. B2e D3q F#2q | E2q. E2e B2q G2q | A2q. A2e E3q C3q | D3q. D3e A2q B2q |"
    // B
    "C3h G2q C#3q | D3h A2q A#2q | B2h F#2q D#2q | E2h B2q G#2q |"
    "A2h C3q C#3q | D3h A2q A#2q | B2q D3q C3q E3q | D3q. D3e C3q A2q |"
    // A''
    "G2q. G2e D3q F#2q | E2q. E2e G2q B2q | C3q. C3e E3q C#3q | D3q. D3e A2q F#2q |"
    "G2q. G2e D3q F#2q | E2q. E2e G2q B2q | C3q E3q D3q F#2q | G2q B2q D3q F#2q";

enum Section { kA, kA2, kB, kA3 };

// Eight bars make a section, counted from 0: bar 15 gives 15 / 8 = 1, kA2, and bar 16 gives kB.
// The enum must keep the order of the form.
Section SectionOfBar(int bar) { return static_cast<Section>(bar / 8); }

// A fixed-seed generator for small velocity changes, so the playing breathes
// a little but the file is the same at every build.
class Humanizer {
 public:
  int Velocity(int base, int spread) {
    // The upper bits are used because the low bits of such a generator repeat in short cycles.
    // With spread 4, the remainder 0 to 8 becomes an offset of -4 to 4.
    state_ = state_ * 1664525u + 1013904223u;
    const int offset = static_cast<int>((state_ >> 16) % (2 * spread + 1)) - spread;
    // MIDI reads a note-on with velocity 0 as a note-off, so the floor is 1.
    return std::clamp(base + offset, 1, 127);
  }

 private:
  std::uint32_t state_ = 0x7A11u;
};

// Controllers 7, 10, 91 and 93 are volume, pan, reverb send and chorus send. A negative program is
// skipped, as for the drums.
void SetUpChannel(MidiTrack& track, int channel, int program, int volume, int pan, int reverb) {
  if (program >= 0) track.Program(0, channel, program);
  track.Control(0, channel, 7, volume);
  track.Control(0, channel, 10, pan);
  track.Control(0, channel, 91, reverb);
  track.Control(0, channel, 93, 0);
}

// Extra velocity for beats one and three: tick 2880 is 960 into its bar, which is beat three, and
// gets 4.
int BeatAccent(std::int64_t tick) {
  const std::int64_t in_bar = tick % kBar;
  if (in_bar == 0) return 8;
  if (in_bar == 2 * kQuarter) return 4;
  return 0;
}

// Holds tempo and metre, which a format 1 file keeps in its first track. The time signature's 2 is
// a power of two, so the metre is 4 over 4; the key is one sharp, major.
MidiTrack Conductor() {
  MidiTrack track;
  track.Name("pokorin bgm");
  track.TimeSignature(0, 4, 2);
  track.KeySignature(0, 1, false);
  track.Tempo(0, kTuneMicrosecondsPerQuarter);
  return track;
}

// The flute sings the tune throughout; the glockenspiel doubles it an octave
// up in the last section for a lift before the loop.
void AddMelody(MidiTrack& flute, MidiTrack& bells, Humanizer& humanizer) {
  std::int64_t tick = 0;
  for (const WrittenNote& note : ParseNotes(kMelody, kQuarter, kBar)) {
    if (note.key != kRest) {
      // Leaves a short silence so the next note has its own attack: a quarter of 480 ticks loses
      // 60, an eighth of 240 loses 40.
      const std::int64_t gap = std::min<std::int64_t>(60, note.ticks / 6);
      flute.Note(tick, note.ticks - gap, kMelodyChannel, note.key,
                 humanizer.Velocity(90 + BeatAccent(tick), 4));
      if (SectionOfBar(static_cast<int>(tick / kBar)) == kA3) {
        bells.Note(tick, std::min<std::int64_t>(note.ticks, kQuarter), kBellChannel, note.key + 12,
                   humanizer.Velocity(62, 4));
      }
    }
    // Rests advance the clock too, or every later note would come early.
    tick += note.ticks;
  }
}

// Chord tones for the guitar: root (C3 to B3), fifth, octave or seventh, and
// the third an octave up.
std::vector<int> GuitarShape(const WrittenChord& chord) {
  // D7 (root 2) gives 50, 57, 60, 66, and plain D has 62 in place of 60. The seventh is 10
  // semitones up in both 7 and m7 chords; intervals[1] is the third.
  const int root = 48 + chord.root;
  const bool seventh = chord.intervals.size() > 3;
  return {root, root + 7, root + (seventh ? 10 : 12), root + 12 + chord.intervals[1]};
}

void AddGuitar(MidiTrack& track, Humanizer& humanizer) {
  // Indexes into the shape: a whole bar climbs to the third and rocks back, a half bar only
  // climbs.
  constexpr int kWholeBar[] = {0, 1, 2, 3, 2, 1, 2, 1};
  constexpr int kHalfBar[] = {0, 1, 2, 3};
  std::int64_t tick = 0;
  for (const WrittenChord& chord : ParseChords(kHarmony, kBar)) {
    const std::vector<int> shape = GuitarShape(chord);
    const bool whole = chord.ticks == kBar;
    const int steps = whole ? 8 : 4;
    for (int step = 0; step < steps; ++step) {
      const int key = shape[whole ? kWholeBar[step] : kHalfBar[step]];
      const std::int64_t at = tick + step * kEighth;
      // Each note rings on over the next, but never past the loop point.
      const std::int64_t ring = std::min<std::int64_t>(kQuarter, kTuneEndTick - at);
      track.Note(at, ring, kGuitarChannel, key, humanizer.Velocity(56 + BeatAccent(at), 4));
    }
    tick += chord.ticks;
  }
}

// Sustained strings, each chord voiced between G3 and F#4, a little stronger
// in the middle section.
void AddPad(MidiTrack& track, Humanizer& humanizer) {
  std::int64_t tick = 0;
  for (const WrittenChord& chord : ParseChords(kHarmony, kBar)) {
    const int base = SectionOfBar(static_cast<int>(tick / kBar)) == kB ? 62 : 48;
    for (int interval : chord.intervals) {
      const int pitch_class = (chord.root + interval) % 12;
      // Folds the pitch class into the octave above G3: C is (0 - 7 + 12) % 12 = 5, so key 60.
      // Without the added 12 the remainder could be negative.
      const int key = 55 + (pitch_class - 7 + 12) % 12;
      // Ending 10 ticks early lets a tone shared with the next chord stop before it is struck
      // again.
      track.Note(tick, chord.ticks - 10, kPadChannel, key, humanizer.Velocity(base, 3));
    }
    tick += chord.ticks;
  }
}

void AddBass(MidiTrack& track, Humanizer& humanizer) {
  std::int64_t tick = 0;
  for (const WrittenNote& note : ParseNotes(kBass, kQuarter, kBar)) {
    if (note.key != kRest) {
      // The 30-tick gap separates repeated notes such as G2q. G2e, which would otherwise end and
      // start on the same tick.
      track.Note(tick, note.ticks - 30, kBassChannel, note.key,
                 humanizer.Velocity(92 + BeatAccent(tick), 4));
    }
    tick += note.ticks;
  }
}

// A hit lasts 120 ticks, one sixteenth, so the shaker's sixteenths meet but do not overlap.
void Hit(MidiTrack& track, Humanizer& humanizer, std::int64_t tick, int key, int velocity) {
  track.Note(tick, kEighth / 2, kDrumChannel, key, humanizer.Velocity(velocity, 6));
}

// A tom run over the last beat of a bar, leading into the next section.
void TomFill(MidiTrack& track, Humanizer& humanizer, std::int64_t beat) {
  constexpr int kToms[] = {kHighTom, kHighMidTom, kMidTom, kLowTom};
  for (int i = 0; i < 4; ++i) {
    // The toms fall 0, 120, 240 and 360 ticks into the beat, at 84 down to 72 before the random
    // change.
    Hit(track, humanizer, beat + i * kQuarter / 4, kToms[i], 84 - 4 * i);
  }
}

void AddDrumBar(MidiTrack& track, Humanizer& humanizer, int bar) {
  const std::int64_t start = bar * kBar;
  const Section section = SectionOfBar(bar);
  // Counted from 0, these are the last bars of A', B and A''. The groove stops after three beats
  // to leave the fourth to TomFill.
  const bool fill = bar == 15 || bar == 23 || bar == 31;
  const int beats_of_groove = fill ? 3 : 4;

  if (bar % 8 == 0) Hit(track, humanizer, start, kCrash, bar == 0 ? 74 : 84);
  for (int beat = 0; beat < beats_of_groove; ++beat) {
    const std::int64_t at = start + beat * kQuarter;
    if (beat % 2 == 0) Hit(track, humanizer, at, kKick, 92);
    if (beat % 2 == 1) Hit(track, humanizer, at, bar < 8 ? kSideStick : kSnare, section == kB ? 66 : 74);
    if (section == kB) {
      Hit(track, humanizer, at, kRide, 58);
      for (int sixteenth = 0; sixteenth < 4; ++sixteenth) {
        Hit(track, humanizer, at + sixteenth * kQuarter / 4, kShaker, sixteenth == 0 ? 44 : 32);
      }
    } else {
      Hit(track, humanizer, at, kClosedHat, 62);
      Hit(track, humanizer, at + kEighth, kClosedHat, 42);
    }
  }
  // An extra kick halfway between beats two and three, 720 ticks into the bar.
  if (bar % 2 == 1 && !fill) Hit(track, humanizer, start + kQuarter + kEighth, kKick, 70);
  // The first section ends without a tom fill: one snare on the last eighth leads into bar 8,
  // where the snare takes over from the side stick.
  if (bar == 7) {
    Hit(track, humanizer, start + 3 * kQuarter + kEighth, kSnare, 64);
  }
  if (fill) TomFill(track, humanizer, start + 3 * kQuarter);
}

}  // namespace

std::vector<std::uint8_t> TuneMidiFile() {
  // Reordering the calls that add parts, or adding a note to an early one, shifts the random
  // sequence for whatever is added later.
  Humanizer humanizer;
  MidiTrack flute, bells, guitar, pad, bass, drums;
  flute.Name("Melody");
  SetUpChannel(flute, kMelodyChannel, kFlute, 100, 64, 40);
  bells.Name("Bells");
  SetUpChannel(bells, kBellChannel, kGlockenspiel, 72, 84, 50);
  guitar.Name("Guitar");
  SetUpChannel(guitar, kGuitarChannel, kNylonGuitar, 80, 44, 40);
  pad.Name("Strings");
  SetUpChannel(pad, kPadChannel, kStrings, 64, 84, 60);
  bass.Name("Bass");
  SetUpChannel(bass, kBassChannel, kFingeredBass, 96, 64, 20);
  drums.Name("Drums");
  SetUpChannel(drums, kDrumChannel, -1, 84, 64, 30);

  AddMelody(flute, bells, humanizer);
  AddGuitar(guitar, humanizer);
  AddPad(pad, humanizer);
  AddBass(bass, humanizer);
  for (int bar = 0; bar < kTuneBars; ++bar) AddDrumBar(drums, humanizer, bar);

  return EncodeMidiFile(kTuneTicksPerQuarter, {Conductor(), flute, bells, guitar, pad, bass, drums},
                        kTuneEndTick);
}

}  // namespace pokorin::sounds
