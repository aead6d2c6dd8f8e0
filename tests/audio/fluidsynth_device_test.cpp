// The music player on the real FluidSynth sequencer, rendered offline: every
// pass of the loop's event step renders the next stretch of sound, so the
// tests run in the sound's own time, without any audio device.
#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "audio/fluidsynth_device.h"
#include "audio/midi_file.h"
#include "audio/music_player.h"
#include "audio/music_procedures.h"
#include "audio/soundfont.h"
#include "audio/whole_file.h"
#include "tests/audio/audio_test_support.h"

namespace pokorin {
namespace {

using testing::LoopStillRunning;
using testing::ScriptedPlatform;
using testing::TempFolder;

constexpr int kSampleRate = 44100;
constexpr int kPassMs = 15;

FluidSynthOptions OfflineOptions() {
  FluidSynthOptions options;
  options.drivers.clear();
  options.sample_rate = kSampleRate;
  return options;
}

// The peak level of `milliseconds` of the device's sound.
float Render(FluidSynthDevice& device, int milliseconds) {
  const auto frames = static_cast<std::size_t>(kSampleRate) * milliseconds / 1000;
  std::vector<float> left(frames), right(frames);
  device.Render(left, right);
  float peak = 0.0f;
  for (std::size_t i = 0; i < frames; ++i) peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
  return peak;
}

int Whole(const std::string& text) { return text.empty() ? -1 : std::stoi(text); }

class FluidSynthMusicTest : public ::testing::Test {
 protected:
  FluidSynthMusicTest() {
    auto device = std::make_unique<FluidSynthDevice>(OfflineOptions());
    device_ = device.get();
    player_ = std::make_unique<clsMIDI>(platform_, std::move(device));
  }

  void SetUp() override { ASSERT_TRUE(device_->HasSoundFont()) << "a General MIDI soundfont is needed"; }

  std::string WriteSong(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    testing::WriteBytes(folder_.File(name), bytes);
    return folder_.File(name);
  }

  // What the loop saw at one pass: the time of the sound, its position reply
  // and the loudest sample of the stretch just rendered.
  struct Pass {
    int time_ms;
    int position_ms;
    float peak;
  };

  // Runs PlayLoop for `run_ms` of sound; `script` runs at each pass with the
  // time reached. True when the loop returned by itself.
  bool RunLoop(int run_ms, const std::function<void(int time_ms)>& script = [](int) {}) {
    platform_.pass_limit = run_ms / kPassMs;
    platform_.each_pass = [&](int pass) {
      const int time_ms = (pass + 1) * kPassMs;
      const float peak = Render(*device_, kPassMs);
      passes_.push_back({time_ms, Whole(player_->Position()), peak});
      script(time_ms);
    };
    try {
      player_->PlayLoop();
      return true;
    } catch (const LoopStillRunning&) {
      return false;
    }
  }

  float PeakBetween(int from_ms, int to_ms) const {
    float peak = 0.0f;
    for (const Pass& pass : passes_) {
      if (pass.time_ms > from_ms && pass.time_ms <= to_ms) peak = std::max(peak, pass.peak);
    }
    return peak;
  }

  // The times at which the position went back: each one a replay.
  std::vector<int> Restarts() const {
    std::vector<int> times;
    for (std::size_t i = 1; i < passes_.size(); ++i) {
      if (passes_[i].position_ms < passes_[i - 1].position_ms) times.push_back(passes_[i].time_ms);
    }
    return times;
  }

  TempFolder folder_;
  ScriptedPlatform platform_;
  FluidSynthDevice* device_ = nullptr;
  std::unique_ptr<clsMIDI> player_;
  std::vector<Pass> passes_;
};

constexpr float kHeard = 0.01f;
constexpr float kSilent = 0.001f;

TEST_F(FluidSynthMusicTest, TheGamesTunePlaysItsMinuteThroughWithoutClipping) {
  player_->FileName(std::string(POKORIN_SOUNDS_DIR) + "/bgm.mid");
  EXPECT_EQ(player_->Length(), 60000);
  player_->Play();
  EXPECT_EQ(player_->Mode(), "PLAYING");

  int elapsed_ms = 0;
  float peak = 0.0f;
  float first_seconds = 0.0f;
  while (player_->Mode() == "PLAYING" && elapsed_ms < 70000) {
    const float block = Render(*device_, 10);
    peak = std::max(peak, block);
    if (elapsed_ms < 3000) first_seconds = std::max(first_seconds, block);
    elapsed_ms += 10;
  }
  EXPECT_GT(first_seconds, 0.05f);
  EXPECT_LT(peak, 1.0f);
  EXPECT_NEAR(elapsed_ms, 60000, 30);
  EXPECT_EQ(player_->Mode(), "STOPPED");
  EXPECT_EQ(player_->Position(), "60000");
}

// The device keeps only the presets the tune can select, and 128 voices: the
// tune must sound, sample for sample, as FluidSynth plays it with the whole
// soundfont and its 256 voices.
TEST_F(FluidSynthMusicTest, TheGamesTuneSoundsAsWithTheWholeSoundFontAndAllVoices) {
  const std::string tune = std::string(POKORIN_SOUNDS_DIR) + "/bgm.mid";
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", kSampleRate);
  fluid_settings_setnum(settings, "synth.gain", OfflineOptions().gain);
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_synth_t* synth = new_fluid_synth(settings);
  ASSERT_GE(fluid_synth_sfload(synth, SystemSoundFont().c_str(), 1), 0);
  fluid_player_t* whole = new_fluid_player(synth);
  fluid_player_add(whole, tune.c_str());
  // Started the way the device starts a song.
  fluid_player_seek(whole, 0);
  fluid_player_play(whole);

  player_->FileName(tune);
  player_->Play();
  constexpr std::size_t kBlock = 512;
  std::vector<float> left(kBlock), right(kBlock), whole_left(kBlock), whole_right(kBlock);
  int differing_blocks = 0;
  float loudest = 0.0f;
  for (int block = 0; block < 61 * kSampleRate / static_cast<int>(kBlock); ++block) {
    device_->Render(left, right);
    fluid_synth_write_float(synth, kBlock, whole_left.data(), 0, 1, whole_right.data(), 0, 1);
    differing_blocks += left != whole_left || right != whole_right;
    for (float sample : left) loudest = std::max(loudest, std::abs(sample));
  }
  EXPECT_EQ(differing_blocks, 0);
  EXPECT_GT(loudest, 0.05f);
  delete_fluid_player(whole);
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);
}

TEST_F(FluidSynthMusicTest, LengthAndPositionFollowTheFilesTempoMap) {
  player_->FileName(WriteSong("tempo.mid", testing::TempoChangeSong()));
  EXPECT_EQ(player_->Length(), 3000);
  EXPECT_EQ(player_->Position(), "0");

  player_->Play();
  Render(*device_, 1500);
  EXPECT_NEAR(Whole(player_->Position()), 1500, 25);

  player_->Position("2500");
  EXPECT_EQ(player_->Position(), "2500");
  EXPECT_EQ(player_->Mode(), "STOPPED");
  Render(*device_, 300);
  EXPECT_EQ(player_->Position(), "2500");

  player_->Play();
  Render(*device_, 300);
  EXPECT_NEAR(Whole(player_->Position()), 2800, 25);
  int more_ms = 0;
  while (player_->Mode() == "PLAYING" && more_ms < 2000) {
    Render(*device_, 5);
    more_ms += 5;
  }
  EXPECT_NEAR(more_ms, 200, 25);
  EXPECT_EQ(player_->Position(), "3000");

  // Played again from the start, the song is back at its first tempo.
  device_->PlayFromStart();
  Render(*device_, 600);
  EXPECT_NEAR(Whole(player_->Position()), 600, 25);
}

// FluidSynth takes a restart up only at its next audio block; until then its
// clock still stands at the end, and the song must not read as stopped
// again, or the loop would restart it a second time.
TEST_F(FluidSynthMusicTest, ARestartReadsAsPlayingBeforeTheAudioThreadTakesItUp) {
  player_->FileName(WriteSong("beep.mid", testing::PianoSong(300, 1000, 1000)));
  player_->Play();
  Render(*device_, 1200);
  ASSERT_EQ(player_->Mode(), "STOPPED");
  ASSERT_EQ(player_->Position(), "1000");

  device_->PlayFromStart();
  EXPECT_EQ(player_->Mode(), "PLAYING");
  EXPECT_EQ(player_->Position(), "0");
  EXPECT_GT(Render(*device_, 200), kHeard);
  EXPECT_NEAR(Whole(player_->Position()), 200, 25);
}

TEST_F(FluidSynthMusicTest, PlayLoopReplaysTheMusicOnceAtEachEnd) {
  player_->FileName(WriteSong("beep.mid", testing::PianoSong(300, 1000, 1000)));
  player_->Play();
  EXPECT_FALSE(RunLoop(2600));

  const std::vector<int> restarts = Restarts();
  ASSERT_EQ(restarts.size(), 2u);
  EXPECT_NEAR(restarts[0], 1000, 2 * kPassMs);
  EXPECT_NEAR(restarts[1], 2000, 2 * kPassMs);
  EXPECT_GT(PeakBetween(1000, 1300), kHeard);  // the replay sounds again
  EXPECT_GT(PeakBetween(2000, 2300), kHeard);
}

// With no events the loop sleeps as long as it asks to (here: renders that
// much sound): it wakes about once a second, yet replays the song within a
// few milliseconds of its end.
TEST_F(FluidSynthMusicTest, PlayLoopSleepsUntilTheSongsEndAndReplaysItOnTime) {
  player_->FileName(WriteSong("beep.mid", testing::PianoSong(300, 1000, 2500)));
  player_->Play();
  int time_ms = 0;
  int last_position = 0;
  std::vector<int> restarts;
  platform_.pass_limit = 100;
  platform_.each_pass = [&](int) {
    // Where the loop's last poll left the song: a replay reads as a step back.
    const int position = Whole(device_->Position());
    if (position < last_position) restarts.push_back(time_ms);
    last_position = position;
    time_ms += platform_.last_wait_ms;
    Render(*device_, platform_.last_wait_ms);
    if (time_ms >= 5300) player_->StopM();
  };
  EXPECT_NO_THROW(player_->PlayLoop());

  ASSERT_EQ(restarts.size(), 2u);
  EXPECT_NEAR(restarts[0], 2500, 15);
  EXPECT_NEAR(restarts[1], 5000, 15);
  // Three waits of up to a second to each end, and a few short ones at it.
  EXPECT_LE(platform_.passes, 2 * 8);
  EXPECT_EQ(platform_.longest_wait_ms, 1000);
}

TEST_F(FluidSynthMusicTest, StopMFromAnEventEndsPlayLoopAndTheMusic) {
  player_->FileName(WriteSong("long.mid", testing::PianoSong(250, 500, 5000)));
  player_->Play();
  int stopped_at = 0;
  EXPECT_TRUE(RunLoop(3000, [&](int time_ms) {
    if (time_ms == 300) {
      stopped_at = time_ms;
      player_->StopM();
    }
  }));
  EXPECT_EQ(passes_.back().time_ms, stopped_at);
  Render(*device_, 1500);
  EXPECT_LT(Render(*device_, 200), kSilent);
  EXPECT_EQ(player_->Mode(), "STOPPED");
}

TEST_F(FluidSynthMusicTest, PauseHaltsWithoutReplayAndResumeMGoesOn) {
  player_->FileName(WriteSong("pulse.mid", testing::PianoSong(150, 250, 1000)));
  player_->Play();
  EXPECT_FALSE(RunLoop(3600, [&](int time_ms) {
    if (time_ms == 405) player_->Pause();
    if (time_ms == 2505) player_->ResumeM();
  }));

  for (const Pass& pass : passes_) {
    if (pass.time_ms > 405 && pass.time_ms <= 2505) {
      ASSERT_NEAR(pass.position_ms, 405, kPassMs) << "at " << pass.time_ms;
    }
  }
  EXPECT_LT(PeakBetween(1600, 2505), kSilent);
  EXPECT_GT(PeakBetween(2505, 3000), kHeard);
  // Resumed at 405 ms into the song, it ends 595 ms later and loops again.
  const std::vector<int> restarts = Restarts();
  ASSERT_EQ(restarts.size(), 1u);
  EXPECT_NEAR(restarts[0], 2505 + 595, 2 * kPassMs);
}

// Some other composer's files, from the openttd-openmsx package.
std::vector<std::string> MidiFilesFromElsewhere() {
  std::vector<std::string> files;
  if (FILE* listing = popen("dpkg -L openttd-openmsx 2>/dev/null", "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, listing) != nullptr) {
      std::string path(line);
      while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
      if (path.size() > 4 && path.compare(path.size() - 4, 4, ".mid") == 0) files.push_back(path);
    }
    pclose(listing);
  }
  std::erase_if(files, [](const std::string& path) { return !ReadWholeFile(path); });
  return files;
}

TEST_F(FluidSynthMusicTest, PlaysAMidiFileFromElsewhere) {
  std::vector<std::string> files = MidiFilesFromElsewhere();
  if (files.empty()) GTEST_SKIP() << "install the openttd-openmsx package for MIDI files from elsewhere";
  const std::string path = *std::min_element(files.begin(), files.end(), [](auto& a, auto& b) {
    return std::filesystem::file_size(a) < std::filesystem::file_size(b);
  });
  const auto parsed = ParseMidiFile(*ReadWholeFile(path));
  ASSERT_TRUE(parsed) << path;

  player_->FileName(path);
  const int length = player_->Length();
  EXPECT_EQ(length, parsed->LengthMilliseconds()) << path;
  EXPECT_GT(length, 10000) << path;

  player_->Play();
  EXPECT_GT(Render(*device_, 3000), kHeard) << path;
  EXPECT_NEAR(Whole(player_->Position()), 3000, 30) << path;

  // The synthesizer's clock and the file's tempo map agree at the very end.
  player_->Position(std::to_string(length - 1500));
  player_->Play();
  int played_ms = 0;
  while (player_->Mode() == "PLAYING" && played_ms < 5000) {
    Render(*device_, 5);
    played_ms += 5;
  }
  EXPECT_NEAR(played_ms, 1500, 30) << path;
}

TEST_F(FluidSynthMusicTest, MusicThatCannotBePlayedIsSilenceAndTheCallsStillReturn) {
  struct Case {
    const char* name;
    std::function<std::string()> make;
  };
  const auto song = testing::PianoSong(200, 250, 2000);
  const Case cases[] = {
      {"missing file", [&] { return folder_.File("gone/bgm.mid"); }},
      {"zero-byte file", [&] { return WriteSong("empty/bgm.mid", {}); }},
      {"text file", [&] { return WriteSong("text/bgm.mid", {'h', 'e', 'l', 'l', 'o', '\n'}); }},
      {"truncated file",
       [&] { return WriteSong("cut/bgm.mid", {song.begin(), song.begin() + static_cast<long>(song.size() / 2)}); }},
      {"directory",
       [&] {
         std::filesystem::create_directories(folder_.File("dir/bgm.mid"));
         return folder_.File("dir/bgm.mid");
       }},
      {"missing file in a folder with spaces", [&] { return folder_.File("with spaces/bgm.mid"); }},
  };
  for (const Case& c : cases) {
    player_->FileName(c.make());
    player_->Play();
    EXPECT_EQ(player_->Mode(), "") << c.name;
    EXPECT_EQ(player_->Position(), "") << c.name;
    EXPECT_EQ(player_->Length(), 0) << c.name;
    player_->Position("100");
    player_->Pause();
    player_->ResumeM();
    EXPECT_LT(Render(*device_, 300), kSilent) << c.name;
    player_->StopM();
  }
}

// Tunes no one could hear as tunes cost what no file costs: the device stays
// closed, so no audio thread runs and the loop waits its longest.
TEST_F(FluidSynthMusicTest, TunesNoOneCouldHearLeaveTheDeviceClosed) {
  std::vector<sounds::MidiTrack> many(1000);
  many[0].Note(0, 480, 0, 72, 100);
  sounds::MidiTrack one_tick;
  one_tick.Note(0, 1, 0, 72, 100);
  const std::string huge = WriteSong("huge.mid", testing::PianoSong(200, 250, 2000));
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
  const std::string cases[] = {
      huge,
      WriteSong("tracks.mid", sounds::EncodeMidiFile(480, many, 1920)),
      WriteSong("tick.mid", sounds::EncodeMidiFile(480, {one_tick}, 1)),
  };
  for (const std::string& path : cases) {
    player_->FileName(path);
    player_->Play();
    EXPECT_EQ(player_->Mode(), "") << path;
    EXPECT_FALSE(RunLoop(3 * kPassMs)) << path;
    EXPECT_EQ(platform_.shortest_wait_ms, 1000) << path;
  }
}

TEST_F(FluidSynthMusicTest, AGoodFileInAFolderWithSpacesPlays) {
  player_->FileName(WriteSong("a folder with spaces/bgm.mid", testing::PianoSong(200, 250, 2000)));
  player_->Play();
  EXPECT_EQ(player_->Mode(), "PLAYING");
  EXPECT_GT(Render(*device_, 500), kHeard);
}

TEST(FluidSynthDeviceTest, WithNoAudioOutputTheMusicStaysClosedAndSilent) {
  TempFolder folder;
  testing::WriteBytes(folder.File("bgm.mid"), testing::PianoSong(200, 250, 2000));
  FluidSynthOptions options;
  options.drivers = {"no-such-driver"};
  FluidSynthDevice device(options);
  device.Open(folder.File("bgm.mid"));
  device.Play();
  EXPECT_FALSE(device.HasAudioThread());
  EXPECT_EQ(device.Mode(), "");
}

TEST(FluidSynthDeviceDeathTest, WithoutASoundFontOneLineNamesThePackageToInstall) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        TempFolder folder;
        testing::WriteBytes(folder.File("bgm.mid"), testing::PianoSong(200, 250, 2000));
        FluidSynthOptions options = OfflineOptions();
        options.soundfont = folder.File("no-such-bank.sf2");
        FluidSynthDevice device(options);
        device.Open(folder.File("bgm.mid"));
        device.Play();
        const bool silent = device.Mode().empty() && !device.HasSoundFont();
        std::filesystem::remove_all(folder.path());
        std::exit(silent ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "install the timgm6mb-soundfont package");
}

// Plays through the file driver's audio thread and quits from deep inside
// PlayLoop the way the game does: StopMusic, perhaps the release, then exit.
[[noreturn]] void PlayThenQuit(bool release_first) {
  TempFolder folder;
  testing::WriteBytes(folder.File("bgm.mid"), testing::PianoSong(200, 250, 5000));
  FluidSynthOptions options;
  options.drivers = {"file"};
  options.settings = {{"audio.file.name", folder.File("out.raw")}, {"audio.file.type", "raw"}};
  ScriptedPlatform platform;
  GameState state;
  auto* device = new FluidSynthDevice(options);
  const MusicSetup setup{
      [&] { return std::make_shared<clsMIDI>(platform, std::unique_ptr<MidiDevice>(device)); },
      folder.path().string()};
  StopMusic(state, setup);
  PlayMusic(state, setup, "bgm");
  if (!device->HasAudioThread()) std::exit(3);
  platform.each_pass = [&](int pass) {
    usleep(kPassMs * 1000);
    if (pass < 10) return;
    StopMusic(state, setup);
    if (release_first) state.MusicPlayer.reset();
    std::filesystem::remove_all(folder.path());
    std::exit(0);
  };
  MusicPlayer(state, setup).PlayLoop();
  std::exit(4);
}

// Whether the player was released first or not, the process ends cleanly
// while the audio thread plays.
TEST(FluidSynthDeviceDeathTest, ExitFromInsidePlayLoopEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayThenQuit(true), ::testing::ExitedWithCode(0), "") << "released first";
  EXPECT_EXIT(PlayThenQuit(false), ::testing::ExitedWithCode(0), "") << "left playing";
}

}  // namespace
}  // namespace pokorin
