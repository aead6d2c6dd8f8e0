// The cue thread: the game's thread hands a cue over and goes on; the player
// is made, plays and is let go on the cue thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSoundEffect>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "audio/cue_module.h"
#include "audio/cue_thread.h"
#include "audio/sound_cues.h"
#include "audio/sounds/cue_sounds.h"
#include "tests/audio/audio_test_support.h"
#include "tests/audio/cue_test_application.h"

namespace pokorin {
namespace {

using testing::TempFolder;

// What the cue thread did, as seen from the test's thread.
struct Journal {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> played;
  std::thread::id made_on, played_on, released_on;
  bool open = false;  // the player's maker waits for this

  void Note(const std::function<void()>& note) {
    const std::lock_guard lock(mutex);
    note();
    changed.notify_all();
  }
  // False when `done` does not come within 10 s, which only a fault makes.
  bool WaitFor(const std::function<bool()>& done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(10), done);
  }
};

class JournalCues final : public CuePlayer {
 public:
  explicit JournalCues(Journal& journal) : journal_(journal) {}
  ~JournalCues() override {
    journal_.Note([this] { journal_.released_on = std::this_thread::get_id(); });
  }
  void PlayCue(std::string_view name) override {
    journal_.Note([&] {
      journal_.played.emplace_back(name);
      journal_.played_on = std::this_thread::get_id();
    });
  }

 private:
  Journal& journal_;
};

CueThread::Maker MakerWaitingForOpen(Journal& journal) {
  return [&journal]() -> std::unique_ptr<CuePlayer> {
    journal.Note([&] { journal.made_on = std::this_thread::get_id(); });
    if (!journal.WaitFor([&] { return journal.open; })) return nullptr;
    return std::make_unique<JournalCues>(journal);
  };
}

TEST(CueThreadTest, CuesAreHandedOverWhileThePlayerIsStillBeingMade) {
  testing::CueTestApplication();
  Journal journal;
  {
    CueThread cues(MakerWaitingForOpen(journal));
    // The maker waits until these calls have returned: a call that waited
    // for the player would never return.
    cues.PlayCue("se2");
    cues.PlayCue("se5");
    cues.PlayCue("se4");
    journal.Note([&] { journal.open = true; });
    ASSERT_TRUE(journal.WaitFor([&] { return journal.played.size() == 3; }));
    EXPECT_EQ(journal.played, (std::vector<std::string>{"se2", "se5", "se4"}));
  }
  const auto test_thread = std::this_thread::get_id();
  EXPECT_NE(journal.made_on, test_thread);
  EXPECT_EQ(journal.played_on, journal.made_on);
  EXPECT_EQ(journal.released_on, journal.made_on);
}

TEST(CueThreadTest, EndingPlaysEveryCueAskedForFirst) {
  testing::CueTestApplication();
  Journal journal;
  journal.open = true;
  {
    CueThread cues(MakerWaitingForOpen(journal));
    cues.PlayCue("se1");
    cues.PlayCue("se2");
  }
  EXPECT_EQ(journal.played, (std::vector<std::string>{"se1", "se2"}));
}

// The program ends its cue thread before it exits: the end must wait for a
// player still being made, and let it go on its own thread.
TEST(CueThreadTest, EndWaitsForAPlayerStillBeingMadeAndLetsItGo) {
  testing::CueTestApplication();
  Journal journal;
  CueThread cues(MakerWaitingForOpen(journal));
  cues.Start();
  ASSERT_TRUE(journal.WaitFor([&] { return journal.made_on != std::thread::id(); }));
  std::thread opener([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    journal.Note([&] { journal.open = true; });
  });
  cues.End();
  opener.join();
  {
    const std::lock_guard lock(journal.mutex);
    EXPECT_EQ(journal.released_on, journal.made_on) << "the player was not let go on its thread before the end";
  }
  // Once ended, a cue is nothing, and so is a second end.
  cues.PlayCue("se1");
  cues.End();
  EXPECT_TRUE(journal.played.empty());
}

TEST(CueThreadTest, WithoutAPlayerCuesAreSilenceAndEachAskIsLogged) {
  testing::CueTestApplication();
  TempFolder folder;
  const std::string log = folder.File("cues.log");
  const auto now = [] {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  std::vector<std::pair<long long, long long>> asked;
  {
    CueThread cues([] { return nullptr; }, log);
    for (const char* name : {"se3", "se1"}) {
      const long long before = now();
      cues.PlayCue(name);
      asked.emplace_back(before, now());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  std::ifstream in(log);
  long long at = 0;
  std::string name;
  ASSERT_TRUE(in >> at >> name);
  EXPECT_EQ(name, "se3");
  EXPECT_GE(at, asked[0].first);
  EXPECT_LE(at, asked[0].second);
  ASSERT_TRUE(in >> at >> name);
  EXPECT_EQ(name, "se1");
  EXPECT_GE(at, asked[1].first);
  EXPECT_LE(at, asked[1].second);
  EXPECT_FALSE(in >> at >> name);
}

TEST(CueThreadTest, WithoutAFrameOrAPressThePlayerIsMadeAtTheLatestMoment) {
  testing::CueTestApplication();
  Journal journal;
  journal.open = true;
  CueThread cues(MakerWaitingForOpen(journal));
  cues.StartAfterFirstFrame(30);
  EXPECT_EQ(journal.made_on, std::thread::id());
  const QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const std::lock_guard lock(journal.mutex);
    if (journal.made_on != std::thread::id()) break;
  }
  const std::lock_guard lock(journal.mutex);
  EXPECT_NE(journal.made_on, std::thread::id());
  EXPECT_NE(journal.made_on, std::this_thread::get_id());
}

TEST(CueModuleTest, WithoutTheModuleBesideTheProgramThereIsNoPlayer) {
  // The test program's folder holds no cue module.
  testing::CueTestApplication();
  EXPECT_EQ(LoadModuleCues("."), nullptr);
}

// The game ends with exit from deep inside its loop, the cue thread running
// with its effects loaded and one playing.
[[noreturn]] void PlayOnTheCueThreadThenExit() {
  testing::CueTestApplication();
  TempFolder folder;
  testing::WriteBytes(folder.File("se1.wav"), sounds::CueWavFile("se1"));
  std::mutex mutex;
  std::condition_variable changed;
  const SoundEffectCues* made = nullptr;
  auto* cues = new CueThread([&]() -> std::unique_ptr<CuePlayer> {
    auto player = std::make_unique<SoundEffectCues>(folder.path().string(), nullptr, [] { return true; });
    player->Preload(kCueNames);
    const std::lock_guard lock(mutex);
    made = player.get();
    changed.notify_all();
    return player;
  });
  cues->PlayCue("se1");
  std::unique_lock lock(mutex);
  const bool ready = changed.wait_for(lock, std::chrono::seconds(10), [&] { return made != nullptr; }) &&
                     made->Effect("se1") != nullptr && made->Effect("se2") == nullptr;
  lock.unlock();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::exit(ready ? 0 : 1);
}

TEST(CueThreadDeathTest, ExitWithTheCueThreadPlayingEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayOnTheCueThreadThenExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pokorin
