// Reading Standard MIDI Files: what a file holds, its timing, and the files
// the synthesizer would refuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio/midi_file.h"
#include "audio/midi_tune_file.h"
#include "audio/sounds/midi_writer.h"
#include "tests/audio/audio_test_support.h"

namespace pokorin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the 14-byte header chunk: tag, a body size of 6, then three 16-bit big-endian fields. The
// high bytes of format and track count are fixed at 0, so `tracks` must stay within 255. The
// division is split in two: 480 becomes 0x01, 0xE0.
Bytes Header(int format, int tracks, int division) {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<std::uint8_t>(format), 0,
          static_cast<std::uint8_t>(tracks), static_cast<std::uint8_t>(division >> 8),
          static_cast<std::uint8_t>(division & 0xFF)};
}

// Puts the four characters of `tag` and the body's size before the body. `tag` must point to at
// least four characters. The size is taken from the body, so a chunk that lies about its length
// has to be made by cutting the finished bytes.
Bytes Chunk(const char* tag, const Bytes& body) {
  Bytes chunk(tag, tag + 4);
  const auto size = static_cast<std::uint32_t>(body.size());
  // Most significant byte first, as the format stores its numbers: a body of 12 bytes gives 0, 0,
  // 0, 12.
  for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back((size >> shift) & 0xFF);
  chunk.insert(chunk.end(), body.begin(), body.end());
  return chunk;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Delta time 0, then the end-of-track meta event (0xFF 0x2F) with an empty body.
const Bytes kEndOfTrack = {0x00, 0xFF, 0x2F, 0x00};

TEST(MidiFileTest, ReadsTracksChannelsAndLength) {
  sounds::MidiTrack drums, bass;
  drums.Note(0, 120, 9, 36, 100);
  drums.Note(480, 120, 9, 38, 100);
  bass.Program(0, 3, 33);
  bass.Note(0, 900, 3, 43, 90);
  bass.Note(960, 900, 3, 50, 90);
  // The last note ends at tick 960 + 900 = 1860, so the total of 1920 expected below can only come
  // from the end passed here, not from the notes.
  const auto file = ParseMidiFile(sounds::EncodeMidiFile(480, {drums, bass}, 1920));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->format, 1);
  EXPECT_EQ(file->track_count, 2);
  EXPECT_EQ(file->ticks_per_quarter, 480);
  EXPECT_EQ(file->total_ticks, 1920);
  EXPECT_EQ(file->channels[9].notes, 2);
  // The drum track selects no program, and -1 tells that apart from program 0, which is a real
  // one.
  EXPECT_EQ(file->channels[9].program, -1);
  EXPECT_EQ(file->channels[3].program, 33);
  EXPECT_EQ(file->channels[3].lowest_key, 43);
  EXPECT_EQ(file->channels[3].highest_key, 50);
  EXPECT_EQ(file->hanging_notes, 0);
  EXPECT_EQ(file->LengthMilliseconds(), 2000);  // 120 beats a minute unless told
}

TEST(MidiFileTest, TicksAndMillisecondsFollowTheTempoMap) {
  const auto file = ParseMidiFile(testing::TempoChangeSong());
  ASSERT_TRUE(file);
  struct Case {
    std::int64_t tick;
    double milliseconds;
  };
  // Up to tick 960 a quarter of 480 ticks lasts 500 ms, after it 1000 ms. Tick 1200 is therefore
  // 1000 ms plus half a slow quarter, 1500 ms, and tick 1920 is 1000 + 2 * 1000 = 3000 ms.
  const Case cases[] = {{0, 0}, {480, 500}, {960, 1000}, {1200, 1500}, {1920, 3000}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(file->TickToMilliseconds(c.tick), c.milliseconds) << c.tick;
    EXPECT_EQ(file->MillisecondsToTick(c.milliseconds), c.tick) << c.milliseconds;
  }
  // One millisecond past tick 960 is 0.48 of a tick at the slower tempo; the expected 961 shows
  // that a fraction is rounded up to the next tick.
  EXPECT_EQ(file->MillisecondsToTick(1001), 961);
  EXPECT_EQ(file->LengthMilliseconds(), 3000);
}

TEST(MidiFileTest, ReadsWhatTheFormatAllows) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::int64_t total_ticks;
    int notes;
  };
  // The totals are sums of delta times. In the running status case two deltas of 0x60 (96) make
  // 192; its later notes omit the 0x90 status, and velocity 0 ends a note, so four events count as
  // two notes. Without an end event the total is that of the last event, 0x40 + 0x40 = 128.
  const Case cases[] = {
      {"running status",
       Concat({Header(0, 1, 96),
               Chunk("MTrk", {0x00, 0x90, 60, 100, 0x60, 62, 100, 0x60, 60, 0, 0x00, 62, 0,
                              0x00, 0xFF, 0x2F, 0x00})}),
       192, 2},
      {"a chunk of another kind before the track",
       Concat({Header(0, 1, 96), Chunk("XFIH", {1, 2, 3}), Chunk("MTrk", kEndOfTrack)}), 0, 0},
      {"a track that ends with its chunk, without an end event",
       Concat({Header(0, 1, 96), Chunk("MTrk", {0x40, 0x90, 60, 100, 0x40, 0x80, 60, 0})}), 128, 1},
      {"system exclusive and meta events cut into nothing",
       Concat({Header(0, 1, 96),
               Chunk("MTrk", {0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x10, 0xFF, 0x01, 0x02, 'h', 'i',
                              0x00, 0xFF, 0x2F, 0x00})}),
       16, 0},
      {"a format 2 file with no tracks", Header(2, 0, 96), 0, 0},
  };
  for (const Case& c : cases) {
    const auto file = ParseMidiFile(c.bytes);
    // The fields are read through `file` right after this, so a refusal has to end the test here.
    ASSERT_TRUE(file) << c.name;
    EXPECT_EQ(file->total_ticks, c.total_ticks) << c.name;
    EXPECT_EQ(file->channels[0].notes, c.notes) << c.name;
  }
}

TEST(MidiFileTest, RefusesWhatTheSynthesizerWouldRefuse) {
  // One note of 96 ticks and a proper end. Cases that append this track to a bad header can be
  // refused only for the header.
  const Bytes track = Chunk("MTrk", {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
  const Bytes whole = Concat({Header(0, 1, 96), track});
  Bytes long_header = Header(0, 1, 96);
  // The low byte of the size field now says 7 and one byte is added to match, so the header agrees
  // with itself and only its unusual size is left to refuse.
  long_header[7] = 7;
  long_header.push_back(0);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Each case has its own flaw. 0xE728 has the top bit set, which marks SMPTE timing: 0xE7 is -25
  // frames a second, with 0x28 = 40 ticks a frame. Dropping three bytes from `whole` leaves a
  // chunk that announces 12 bytes with 9. The long delta time sets the continuation bit in four
  // bytes, and the format allows four bytes in all.
  const Case cases[] = {
      {"nothing", {}},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!'}},
      {"a header cut short", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}},
      {"a header of another size", Concat({long_header, track})},
      {"format 3", Concat({Header(3, 1, 96), track})},
      {"SMPTE timing", Concat({Header(0, 1, 0xE728), track})},
      {"no ticks per quarter", Concat({Header(0, 1, 0), track})},
      {"a track missing", Concat({Header(1, 2, 96), track})},
      {"a track chunk longer than the file", Bytes(whole.begin(), whole.end() - 3)},
      {"a data byte with no status before it", Concat({Header(0, 1, 96), Chunk("MTrk", {0x00, 60, 100})})},
      {"a note cut short", Concat({Header(0, 1, 96), Chunk("MTrk", {0x00, 0x90, 60})})},
      {"a delta time of five bytes",
       Concat({Header(0, 1, 96), Chunk("MTrk", {0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0x00})})},
      {"a tempo of two bytes", Concat({Header(0, 1, 96), Chunk("MTrk", {0x00, 0xFF, 0x51, 0x02, 1, 2})})},
      {"a tempo of zero", Concat({Header(0, 1, 96), Chunk("MTrk", {0x00, 0xFF, 0x51, 0x03, 0, 0, 0})})},
      {"a status that has no place in a file", Concat({Header(0, 1, 96), Chunk("MTrk", {0x00, 0xF4})})},
      {"a chunk tag that is not text", Concat({Header(0, 1, 96), Chunk("\x80XYZ", {}), track})},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseMidiFile(c.bytes)) << c.name;
  }
}

TEST(MidiFileTest, CountsNotesLeftSoundingAtTheEnd) {
  // Keys 60 and 64 start together, and at tick 96 only 60 is ended, by a note-on with velocity 0.
  // Key 64 is the one left hanging.
  const auto file = ParseMidiFile(Concat(
      {Header(0, 1, 96),
       Chunk("MTrk", {0x00, 0x90, 60, 100, 0x00, 0x90, 64, 100, 0x60, 0x90, 60, 0, 0x00, 0xFF, 0x2F, 0x00})}));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->hanging_notes, 1);
}

// A song of `tracks` tracks, the first with one note, the others empty.
Bytes SongOfTracks(int tracks) {
  // `tracks` must be at least 1, since the first element is written to next.
  std::vector<sounds::MidiTrack> all(static_cast<std::size_t>(tracks));
  all[0].Note(0, 480, 0, 72, 100);
  return sounds::EncodeMidiFile(480, all, 1920);
}

// What the game's player is given to open: files no synthesizer would play
// for a human to hear are refused, whatever their size, before they cost
// anything to read.
TEST(TuneFileTest, RefusesFilesThatAreNoTuneSomeoneCouldHear) {
  testing::TempFolder folder;
  sounds::MidiTrack fast;
  // At 1 microsecond a quarter, the 1920 ticks (four quarters) last 4 microseconds, though the
  // tick count looks like that of a normal song.
  fast.Tempo(0, 1);
  fast.Note(0, 480, 0, 72, 100);
  sounds::MidiTrack one_tick;
  // One tick of 480 at the default 500 ms a quarter is about 1 ms.
  one_tick.Note(0, 1, 0, 72, 100);
  const Bytes tune = SongOfTracks(1);
  // A header that reads well, then nothing but zeros: sparse, so no disk is used.
  const auto huge = [&](std::uintmax_t size) {
    // The file is made only when the case runs. `folder` and `tune` are held by reference and must
    // outlive the call, while `size` is copied because it is a parameter of the outer lambda. The
    // size in the name keeps the two huge files apart.
    return [&folder, &tune, size] {
      const std::string path = folder.File("huge" + std::to_string(size) + ".mid");
      testing::WriteBytes(path, tune);
      std::filesystem::resize_file(path, size);
      return path;
    };
  };
  const auto file = [&](const char* name, Bytes bytes) {
    return [&folder, name, bytes] {
      testing::WriteBytes(folder.File(name), bytes);
      return folder.File(name);
    };
  };
  struct Case {
    const char* name;
    std::function<std::string()> make;
  };
  // The sizes and track counts sit at the limits: one byte over `kLargestTuneBytes`, and 128
  // tracks where the next test has 127 accepted. The RIFF case is a good tune with only its first
  // four bytes changed, and the header alone announces a track that never comes.
  const Case cases[] = {
      {"a gibibyte", huge(std::uintmax_t{1} << 30)},
      {"one byte over the limit", huge(kLargestTuneBytes + 1)},
      {"no tracks", file("none.mid", Header(1, 0, 480))},
      {"no length", file("empty.mid", Concat({Header(0, 1, 96), Chunk("MTrk", kEndOfTrack)}))},
      {"one tick", file("tick.mid", sounds::EncodeMidiFile(480, {one_tick}, 1))},
      {"a tempo of 1 microsecond a quarter", file("fast.mid", sounds::EncodeMidiFile(480, {fast}, 1920))},
      {"128 tracks", file("t128.mid", SongOfTracks(128))},
      {"1000 tracks", file("t1000.mid", SongOfTracks(1000))},
      {"a header of another kind", file("riff.mid", Concat({{'R', 'I', 'F', 'F'}, Bytes(tune.begin() + 4, tune.end())}))},
      {"a header alone", file("header.mid", Header(0, 1, 96))},
      {"a folder", [&] {
         // The path exists but is a directory, so a check for existence alone would let it
         // through.
         std::filesystem::create_directories(folder.File("dir.mid"));
         return folder.File("dir.mid");
       }},
      {"no file", [&] { return folder.File("missing.mid"); }},
  };
  for (const Case& c : cases) {
    // A refusal is an empty result; an exception from any of these paths would fail the test as
    // well.
    EXPECT_FALSE(ReadTuneFile(c.make())) << c.name;
  }
}

TEST(TuneFileTest, ReadsRealTunesWhole) {
  testing::TempFolder folder;
  struct Case {
    const char* name;
    std::string path;
    std::int64_t length_ms;
  };
  testing::WriteBytes(folder.File("t127.mid"), SongOfTracks(127));
  // The song's length is exactly the shortest allowed, so the limit itself must be accepted.
  testing::WriteBytes(folder.File("short.mid"), testing::PianoSong(50, 100, kShortestTuneMilliseconds));
  const Case cases[] = {
      {"the game's tune", std::string(POKORIN_SOUNDS_DIR) + "/bgm.mid", 60000},
      {"127 tracks", folder.File("t127.mid"), 2000},
      {"the shortest tune", folder.File("short.mid"), kShortestTuneMilliseconds},
  };
  for (const Case& c : cases) {
    const auto tune = ReadTuneFile(c.path);
    ASSERT_TRUE(tune) << c.name;
    // The bytes kept must be as many as the file has on disk, so a partial read fails even if the
    // song parses.
    EXPECT_EQ(tune->bytes.size(), std::filesystem::file_size(c.path)) << c.name;
    EXPECT_EQ(tune->song.LengthMilliseconds(), c.length_ms) << c.name;
  }
}

}  // namespace
}  // namespace pokorin
