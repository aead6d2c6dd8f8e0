// The music player's members over a logging sequencer: the commands each one
// sends, the loop flag, and how PlayLoop polls, replays and returns.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <memory>

#include "audio/music_player.h"
#include "audio/music_procedures.h"
#include "tests/audio/audio_test_support.h"

namespace pokorin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Contains;
using testing::LoggingDevice;
using testing::LoopStillRunning;
using testing::ScriptedPlatform;
using testing::TempFolder;

// Runs clsMIDI over a LoggingDevice, so what the player does shows up as text commands in the
// shared device_.log, and the test body steers the device's replies through the same object. Each
// expectation covers only the commands since the previous Sent(), which means every call to it
// also consumes what it returns. PlayLoop tests hook into the loop through platform_.each_pass,
// called with the pass number, to pause, stop or end the song from inside. A loop that would go on
// forever is cut off at platform_.pass_limit by a LoopStillRunning exception, so that throw means
// "still looping" and a normal return means the loop ended by itself.
class MusicPlayerTest : public ::testing::Test {
 protected:
  MusicPlayerTest() {
    testing::WriteBytes(song_path_, testing::PianoSong(200, 250, 1000));
    player_ = std::make_unique<clsMIDI>(platform_, std::make_unique<LoggingDevice>(device_));
  }

  // The commands sent since the last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> sent(device_.log.begin() + static_cast<std::ptrdiff_t>(seen_),
                                  device_.log.end());
    // Moves the mark to the end of the log, so the same command is not reported twice. The first
    // call in a test also returns the "stop" and "close" that creating the player sent.
    seen_ = device_.log.size();
    return sent;
  }

  void OpenSong() {
    player_->FileName(song_path_);
    // Drops the creation's and the opening's commands, so a test's first expectation starts with
    // its own calls.
    Sent();
  }

  TempFolder folder_;
  std::string song_path_ = folder_.File("bgm.mid");
  ScriptedPlatform platform_;
  LoggingDevice::Shared device_;
  // Declared after platform_ and device_ because members are destroyed in reverse order: the
  // player still logs "stop" and "close" while it is being released, and needs both alive then.
  std::unique_ptr<clsMIDI> player_;
  std::size_t seen_ = 0;
};

TEST_F(MusicPlayerTest, CreationAndReleaseStopAndClose) {
  EXPECT_THAT(Sent(), ElementsAre("stop", "close"));
  player_.reset();
  EXPECT_THAT(Sent(), ElementsAre("stop", "close"));
}

TEST_F(MusicPlayerTest, FileNameOpensTheFileAsItIsAndKeepsTheNameGiven) {
  struct Case {
    std::string name;
    std::string opened;
  };
  const std::string spaced = folder_.File("a folder with spaces/bgm.mid");
  testing::WriteBytes(spaced, testing::PianoSong(200, 250, 1000));
  const Case cases[] = {
      {song_path_, song_path_},
      {spaced, spaced},
      {folder_.File("missing.mid"), ""},  // no such file: nothing to open
  };
  Sent();
  for (const Case& c : cases) {
    player_->FileName(c.name);
    EXPECT_THAT(Sent(), ElementsAre("stop", "close", "open " + c.opened)) << c.name;
    EXPECT_EQ(player_->FileName(), c.name);
  }
}

TEST_F(MusicPlayerTest, MembersSendTheirCommands) {
  OpenSong();
  player_->Play();
  EXPECT_THAT(Sent(), ElementsAre("stop", "play"));
  player_->Pause();
  EXPECT_THAT(Sent(), ElementsAre("pause"));
  player_->ResumeM();
  EXPECT_THAT(Sent(), ElementsAre("resume"));
  player_->StopM();
  EXPECT_THAT(Sent(), ElementsAre("stop"));
  player_->Position("1500");
  EXPECT_THAT(Sent(), ElementsAre("seek 1500"));
}

TEST_F(MusicPlayerTest, APositionThatIsNoNumberIsRefused) {
  OpenSong();
  // "15x" shows that the whole text has to be a number, not just its beginning, and "-" that a
  // sign alone is not enough. No seek may reach the device for any of them.
  for (const char* text : {"", "abc", "15x", "-"}) {
    player_->Position(text);
    EXPECT_THAT(Sent(), IsEmpty()) << text;
  }
}

TEST_F(MusicPlayerTest, RepliesComeBackAsTheDeviceGivesThem) {
  OpenSong();
  device_.mode = "paused";
  device_.position_reply = "1234";
  device_.length_reply = "61440";
  // The device's "paused" comes back in capitals, while the position stays text and the length
  // becomes a number.
  EXPECT_EQ(player_->Mode(), "PAUSED");
  EXPECT_EQ(player_->Position(), "1234");
  EXPECT_EQ(player_->Length(), 61440);
}

TEST_F(MusicPlayerTest, LengthIsZeroWhenTheReplyIsNoNumber) {
  OpenSong();
  // "99999999999" is all digits but exceeds 2147483647, the largest 32-bit int, and counts as no
  // number too.
  for (const char* reply : {"", "12x", "99999999999"}) {
    device_.length_reply = reply;
    EXPECT_EQ(player_->Length(), 0) << reply;
  }
}

TEST_F(MusicPlayerTest, AClosedDeviceAnswersNothing) {
  player_->FileName(folder_.File("missing.mid"));
  EXPECT_EQ(player_->Mode(), "");
  EXPECT_EQ(player_->Position(), "");
  EXPECT_EQ(player_->Length(), 0);
}

TEST_F(MusicPlayerTest, PlayLoopReplaysFromTheStartEachTimeTheMusicEnds) {
  OpenSong();
  platform_.each_pass = [&](int pass) {
    // Two ends within the 8 passes give two replays. The loop's first command is a plain "play",
    // without the "stop" that Play sends before it.
    if (pass == 2 || pass == 5) LoggingDevice::EndSong(device_);
  };
  platform_.pass_limit = 8;
  EXPECT_THROW(player_->PlayLoop(), LoopStillRunning);
  EXPECT_THAT(Sent(), ElementsAre("play", "play from 0", "play from 0"));
}

// Between polls the loop waits for the next event, but no later than the
// song's predicted end, and at most a second when nothing is due.
TEST_F(MusicPlayerTest, PlayLoopWaitsForTheSongsEndAndNeverSpins) {
  struct Case {
    const char* name;
    std::function<void()> set_up;
    int wait_ms;
  };
  // The expected wait is length minus position, held between 2 and 1000 ms: 60000 - 59750 gives
  // 250, 60000 - 0 is cut to 1000, and 60000 - 60000 is raised to 2 so that the loop does not
  // spin.
  const Case cases[] = {
      {"the end 250 ms away", [&] { device_.position_reply = "59750"; }, 250},
      {"the end a minute away", [&] { device_.position_reply = "0"; }, 1000},
      {"at the end, not yet read as stopped", [&] { device_.position_reply = "60000"; }, 2},
      {"a position reply that is no number", [&] { device_.position_reply = "?"; }, 1000},
      {"paused", [&] { player_->Pause(); }, 1000},
      {"nothing open", [&] { player_->FileName(folder_.File("missing.mid")); }, 1000},
  };
  for (const Case& c : cases) {
    OpenSong();
    device_.length_reply = "60000";
    // Puts back the common starting replies, since an earlier case may have left "?" or another
    // position behind.
    device_.position_reply = "0";
    platform_.passes = 0;
    platform_.pass_limit = 2;
    platform_.each_pass = [&](int pass) {
      // The change is made in pass 0, with the loop already running; a Pause made before PlayLoop
      // would come ahead of the loop's own "play".
      if (pass == 0) c.set_up();
    };
    EXPECT_THROW(player_->PlayLoop(), LoopStillRunning) << c.name;
    EXPECT_EQ(platform_.last_wait_ms, c.wait_ms) << c.name;
  }
}

TEST_F(MusicPlayerTest, MusicThatEndedBeforeTheLoopIsReplayedAtTheFirstPoll) {
  OpenSong();
  player_->Play();
  LoggingDevice::EndSong(device_);
  Sent();
  platform_.pass_limit = 3;
  EXPECT_THROW(player_->PlayLoop(), LoopStillRunning);
  // The song ended before PlayLoop was called, yet the loop still opens with a plain "play". The
  // exact list then asks for one "play from 0" within the 3 passes and no second one.
  EXPECT_THAT(Sent(), ElementsAre("play", "play from 0"));
}

// StopM and Play from an event inside the loop turn the loop off; the loop
// returns at the first poll after the music has stopped.
TEST_F(MusicPlayerTest, StopMOrPlayFromAnEventEndsTheLoopOnceTheMusicStops) {
  struct Case {
    const char* name;
    std::function<void(clsMIDI&, LoggingDevice::Shared&, int pass)> script;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"StopM",
       [](clsMIDI& player, LoggingDevice::Shared&, int pass) {
         if (pass == 3) player.StopM();
       },
       {"play", "stop"}},
      {"Play, then the end",
       [](clsMIDI& player, LoggingDevice::Shared& device, int pass) {
         // Play sends "stop" and "play" and clears the loop flag, so the music runs on until pass
         // 5 and its end brings no "play from 0".
         if (pass == 2) player.Play();
         if (pass == 5) LoggingDevice::EndSong(device);
       },
       {"play", "stop", "play"}},
  };
  for (const Case& c : cases) {
    OpenSong();
    int last_pass = -1;
    platform_.passes = 0;
    // Only a safety net: a loop that failed to end would reach 50 and throw, which EXPECT_NO_THROW
    // reports.
    platform_.pass_limit = 50;
    platform_.each_pass = [&](int pass) {
      last_pass = pass;
      c.script(*player_, device_, pass);
    };
    EXPECT_NO_THROW(player_->PlayLoop()) << c.name;
    EXPECT_THAT(Sent(), ::testing::ElementsAreArray(c.sent)) << c.name;
    EXPECT_LE(last_pass, 5) << c.name;
  }
}

TEST_F(MusicPlayerTest, PausedMusicIsNotReplayedAndResumeMGoesOnWithTheLoop) {
  OpenSong();
  platform_.each_pass = [&](int pass) {
    // The loop polls a paused device from pass 1 to pass 10 without taking the pause for an end.
    // Only the real end at pass 12 brings the replay, and the limit of 14 leaves room for it.
    if (pass == 1) player_->Pause();
    if (pass == 10) player_->ResumeM();
    if (pass == 12) LoggingDevice::EndSong(device_);
  };
  platform_.pass_limit = 14;
  EXPECT_THROW(player_->PlayLoop(), LoopStillRunning);
  EXPECT_THAT(Sent(), ElementsAre("play", "pause", "resume", "play from 0"));
}

TEST_F(MusicPlayerTest, WithNothingOpenTheLoopRunsOnAndStopMCannotEndIt) {
  player_->FileName(folder_.File("missing.mid"));
  Sent();
  platform_.each_pass = [&](int pass) {
    // A device with nothing open reports its mode as an empty string, so no poll finds the music
    // stopped, which is what the loop needs in order to replay or return. Clearing the flag at
    // pass 2 therefore changes nothing and all 30 passes are used.
    if (pass == 2) player_->StopM();
  };
  platform_.pass_limit = 30;
  EXPECT_THROW(player_->PlayLoop(), LoopStillRunning);
  EXPECT_THAT(Sent(), Not(Contains("play from 0")));
}

// A sequencer that cannot resume a pause: ResumeM plays again instead, in a
// loop of its own (nested in the first) when the loop was on.
TEST_F(MusicPlayerTest, WithoutAResumeResumeMPlaysAgain) {
  device_.resumes = false;
  OpenSong();
  // With the loop off, the fallback is the same as Play: "stop", then "play".
  player_->ResumeM();
  EXPECT_THAT(Sent(), ElementsAre("stop", "play"));

  platform_.each_pass = [&](int pass) {
    if (pass == 1) player_->Pause();
    // This call does not return until the nested loop ends, so each_pass is entered again from
    // within itself. The pass count runs on across both loops, which is why the StopM at pass 6 is
    // made from the nested one.
    if (pass == 3) player_->ResumeM();  // nested loop, entered on the loop's behalf
    if (pass == 6) player_->StopM();    // ends the nested loop, then the outer one
  };
  platform_.pass_limit = 20;
  EXPECT_NO_THROW(player_->PlayLoop());
  EXPECT_THAT(Sent(), ElementsAre("play", "pause", "play", "stop"));
  EXPECT_LE(platform_.passes, 9);
}

// The game's own run: StopMusic at start-up creates the player, PlayMusic
// opens and plays the program folder's music, and the quit stops and
// releases it.
TEST_F(MusicPlayerTest, TheWindowProceduresCreateThePlayerOnFirstUse) {
  // A log of its own, because the fixture's player_ writes to device_. It is declared before
  // state, so it outlives the player held there.
  LoggingDevice::Shared game_device;
  int made = 0;
  const MusicSetup setup{[&] {
                           ++made;
                           return std::make_shared<clsMIDI>(
                               platform_, std::make_unique<LoggingDevice>(game_device));
                         },
                         folder_.path().string()};
  GameState state;

  StopMusic(state, setup);
  EXPECT_THAT(game_device.log, ElementsAre("stop", "close", "stop"));
  PlayMusic(state, setup, "bgm");
  StopMusic(state, setup);
  // Drops the last owner of the player, which sends the closing "stop" and "close" after
  // StopMusic's own "stop".
  state.MusicPlayer.reset();

  EXPECT_EQ(made, 1);
  EXPECT_THAT(game_device.log,
              ElementsAre("stop", "close", "stop",                            // start-up
                          "stop", "close", "open " + song_path_, "stop", "play",  // the music
                          "stop", "stop", "close"));                          // the quit
}

}  // namespace
}  // namespace pokorin
