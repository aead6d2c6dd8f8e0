// The music's sequencer made once the window is on the screen: what the
// player asked for before then reaches it in order, and it is made before any
// press is handled, at any question, or at the latest a second after start.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "audio/music_deferred_device.h"
#include "audio/music_player.h"
#include "tests/audio/audio_test_support.h"

namespace pokorin {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::LoggingDevice;

QGuiApplication& Application() {
  static int argc = 1;
  static char name[] = "music_deferred_device_test";
  static char* argv[] = {name, nullptr};
  static auto* application = new QGuiApplication(argc, argv);
  return *application;
}

void RunEventsFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class DeferredMidiDeviceTest : public ::testing::Test {
 protected:
  DeferredMidiDeviceTest() { Application(); }

  // A deferred device over a logging one, and the player's start-up on it:
  // creation, the file, StopMusic and Play.
  std::unique_ptr<clsMIDI> StartTheMusic(int latest_ms = 1000) {
    auto device = std::make_unique<DeferredMidiDevice>(
        [this] {
          ++made_;
          return std::make_unique<LoggingDevice>(log_);
        },
        latest_ms);
    deferred_ = device.get();
    auto player = std::make_unique<clsMIDI>(platform_, std::move(device));
    player->FileName(song_);
    player->StopM();
    player->Play();
    return player;
  }

  testing::TempFolder folder_;
  std::string song_ = [this] {
    testing::WriteBytes(folder_.File("bgm.mid"), testing::PianoSong(200, 250, 1000));
    return folder_.File("bgm.mid");
  }();
  testing::NullPlatform platform_;
  LoggingDevice::Shared log_;
  DeferredMidiDevice* deferred_ = nullptr;
  int made_ = 0;
};

TEST_F(DeferredMidiDeviceTest, CommandsGivenBeforeTheDeviceIsMadeReachItInOrder) {
  const auto player = StartTheMusic();
  EXPECT_EQ(made_, 0);
  EXPECT_THAT(log_.log, IsEmpty());

  // A question cannot wait: it makes the device, which first takes up all
  // that was asked before.
  EXPECT_EQ(player->Mode(), "PLAYING");
  EXPECT_EQ(made_, 1);
  EXPECT_THAT(log_.log, ElementsAre("stop", "close", "stop", "close", "open " + song_, "stop", "stop", "play"));

  player->StopM();
  EXPECT_EQ(log_.log.back(), "stop");
  EXPECT_EQ(made_, 1);
}

TEST_F(DeferredMidiDeviceTest, TheDeviceIsMadeOnceTheFirstFrameIsOut) {
  const auto player = StartTheMusic();
  QWindow window;
  window.resize(100, 80);
  RunEventsFor(50);
  EXPECT_EQ(made_, 0) << "made before any window showed";

  window.show();
  QElapsedTimer clock;
  clock.start();
  while (made_ == 0 && clock.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_TRUE(window.isExposed());
  EXPECT_EQ(made_, 1);
  EXPECT_EQ(log_.mode, "playing");
}

// A press's handler may make a sound (the start button's cue): the music must
// have begun before it, as it would with the device made at start-up.
TEST_F(DeferredMidiDeviceTest, APressIsHandledOnlyAfterTheDeviceIsMade) {
  struct Case {
    const char* name;
    std::function<QEvent*()> make;
  };
  const Case cases[] = {
      {"mouse press",
       [] {
         return new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                Qt::LeftButton, Qt::NoModifier);
       }},
      {"key press", [] { return new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier); }},
  };
  for (const Case& c : cases) {
    made_ = 0;
    const auto player = StartTheMusic();
    // Sees the press as a handler does, after the application's filters.
    class Receiver : public QObject {
     public:
      explicit Receiver(const int& made) : made_(made) {}
      int made_when_handled = -1;
      bool event(QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) made_when_handled = made_;
        return QObject::event(event);
      }

     private:
      const int& made_;
    } receiver(made_);
    std::unique_ptr<QEvent> press(c.make());
    QCoreApplication::sendEvent(&receiver, press.get());
    EXPECT_EQ(receiver.made_when_handled, 1) << c.name;
    EXPECT_EQ(log_.mode, "playing") << c.name;
  }
}

TEST_F(DeferredMidiDeviceTest, WithNoWindowTheDeviceIsMadeAtTheLatestGiven) {
  const auto player = StartTheMusic(100);
  RunEventsFor(50);
  EXPECT_EQ(made_, 0);
  RunEventsFor(150);
  EXPECT_EQ(made_, 1);
}

TEST_F(DeferredMidiDeviceTest, ADeviceThatCannotBeMadeAnswersAsAClosedOne) {
  clsMIDI player(platform_, std::make_unique<DeferredMidiDevice>([] { return nullptr; }));
  player.FileName(song_);
  player.Play();
  EXPECT_EQ(player.Mode(), "");
  EXPECT_EQ(player.Position(), "");
  EXPECT_EQ(player.Length(), 0);
}

}  // namespace
}  // namespace pokorin
