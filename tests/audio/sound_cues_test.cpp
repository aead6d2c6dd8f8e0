// The cue player over Qt Multimedia. The machines the tests run on have no
// audio device, so most tests let the player believe there is one: the cues
// then load and are asked to play as they would be with sound.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSoundEffect>

#include <cstdlib>
#include <string>

#include "audio/sound_cues.h"
#include "audio/sounds/cue_sounds.h"
#include "tests/audio/audio_test_support.h"
#include "tests/audio/cue_test_application.h"

namespace pokorin {
namespace {

using testing::TempFolder;

// Lets Qt's events run until the effect has finished loading, one way or the
// other; the deadline only keeps a broken build from hanging the suite.
QSoundEffect::Status SettledStatus(const QSoundEffect* effect) {
  const QDeadlineTimer deadline(10000);
  while (effect->status() == QSoundEffect::Loading && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return effect->status();
}

class SoundCuesTest : public ::testing::Test {
 protected:
  SoundCuesTest() { testing::CueTestApplication(); }

  TempFolder folder_;
  SoundEffectCues cues_{folder_.path().string(), nullptr, [] { return true; }};
};

TEST_F(SoundCuesTest, PlayCueReturnsWhileItsSoundIsStillLoading) {
  testing::WriteBytes(folder_.File("se4.wav"), sounds::CueWavFile("se4"));
  cues_.PlayCue("se4");
  const QSoundEffect* effect = cues_.Effect("se4");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->status(), QSoundEffect::Loading);
  EXPECT_EQ(effect->source().toLocalFile().toStdString(), folder_.File("se4.wav"));

  EXPECT_EQ(SettledStatus(effect), QSoundEffect::Ready);
  cues_.PlayCue("se4");
  EXPECT_EQ(cues_.Effect("se4"), effect);
}

TEST_F(SoundCuesTest, EachCueNameHasItsOwnEffectSoCuesCanOverlap) {
  for (const char* name : {"se1", "se5"}) {
    testing::WriteBytes(folder_.File(std::string(name) + ".wav"), sounds::CueWavFile(name));
  }
  cues_.PlayCue("se5");
  cues_.PlayCue("se1");
  ASSERT_NE(cues_.Effect("se1"), nullptr);
  EXPECT_NE(cues_.Effect("se1"), cues_.Effect("se5"));
  EXPECT_EQ(cues_.Effect("se2"), nullptr);
  EXPECT_EQ(SettledStatus(cues_.Effect("se1")), QSoundEffect::Ready);
  EXPECT_EQ(SettledStatus(cues_.Effect("se5")), QSoundEffect::Ready);
}

TEST_F(SoundCuesTest, ACueThatCannotPlayIsSilence) {
  const auto good = sounds::CueWavFile("se3");
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
  };
  const Case cases[] = {
      {"missing", [](const std::string&) {}},
      {"zero bytes", [](const std::string& path) { testing::WriteBytes(path, {}); }},
      {"text", [](const std::string& path) { testing::WriteBytes(path, {'n', 'o', 'p', 'e', '\n'}); }},
      {"cut off in its data", [&](const std::string& path) { testing::WriteBytes(path, {good.begin(), good.begin() + 400}); }},
      {"a header without data",
       [&](const std::string& path) { testing::WriteBytes(path, {good.begin(), good.begin() + 36}); }},
      {"a directory", [](const std::string& path) { std::filesystem::create_directories(path); }},
      {"a whole WAV far larger than any cue",
       [&](const std::string& path) {
         testing::WriteBytes(path, {good.begin(), good.begin() + 44});
         std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
       }},
  };
  for (const Case& c : cases) {
    c.make(folder_.File(std::string(c.name) + ".wav"));
    cues_.PlayCue(c.name);
    cues_.PlayCue(c.name);
    EXPECT_EQ(cues_.Effect(c.name), nullptr) << c.name;
  }
  // A good cue asked for after them loads and plays all the same.
  testing::WriteBytes(folder_.File("se3.wav"), good);
  cues_.PlayCue("se3");
  EXPECT_EQ(SettledStatus(cues_.Effect("se3")), QSoundEffect::Ready);
}

TEST_F(SoundCuesTest, WithNoAudioOutputNothingIsLoaded) {
  testing::WriteBytes(folder_.File("se1.wav"), sounds::CueWavFile("se1"));
  SoundEffectCues silent(folder_.path().string(), nullptr, [] { return false; });
  silent.PlayCue("se1");
  EXPECT_EQ(silent.Effect("se1"), nullptr);
}

// The game ends with exit from deep inside its loop, its cue effects alive
// and loaded.
[[noreturn]] void LoadCuesThenExit() {
  testing::CueTestApplication();
  TempFolder folder;
  testing::WriteBytes(folder.File("se1.wav"), sounds::CueWavFile("se1"));
  auto* cues = new SoundEffectCues(folder.path().string(), &testing::CueTestApplication(), [] { return true; });
  cues->PlayCue("se1");
  cues->PlayCue("se2");
  const bool ready = SettledStatus(cues->Effect("se1")) == QSoundEffect::Ready;
  std::filesystem::remove_all(folder.path());
  std::exit(ready ? 0 : 1);
}

TEST(GameCuesDeathTest, ExitWithCuesLoadedEndsCleanly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoadCuesThenExit(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace pokorin
