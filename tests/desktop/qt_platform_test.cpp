// The real platform on the offscreen window system: its key state fed by the
// window's key events, and its tick timer's rest.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "desktop/qt_platform.h"

namespace pokorin {
namespace {

class QtPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(100, 100);
    window.show();
    platform.WatchKeysOf(window.windowHandle());
    platform.SetTimer1Handler([this] { ++ticks; });
  }
  void Key(QEvent::Type type, int key, bool repeat = false) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(window.windowHandle(), &event);
  }
  // Lets events run until `done` holds, for at most two seconds.
  template <typename Done>
  bool RunUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
  }

  QWidget window;
  QtPlatform platform;
  int ticks = 0;
};

TEST_F(QtPlatformTest, KeysOfTheWindowFeedTheKeyState) {
  Key(QEvent::KeyPress, Qt::Key_Left);
  Key(QEvent::KeyRelease, Qt::Key_Left);
  EXPECT_NE(platform.GetAsyncKeyState(kKeyLeft), 0);  // remembered
  EXPECT_EQ(platform.GetAsyncKeyState(kKeyLeft), 0);

  Key(QEvent::KeyPress, Qt::Key_Up);
  Key(QEvent::KeyRelease, Qt::Key_Up, true);  // auto-repeat: still held
  EXPECT_NE(platform.GetAsyncKeyState(kKeyUp), 0);
  EXPECT_NE(platform.GetAsyncKeyState(kKeyUp), 0);

  // The application becoming active again keeps what was pressed before (an
  // Escape pressed on the title screen outlives the click that starts the
  // game); leaving the window forgets the held key, whose release never
  // comes here.
  Key(QEvent::KeyPress, Qt::Key_Escape);
  QApplicationStateChangeEvent active(Qt::ApplicationActive);
  QCoreApplication::sendEvent(qApp, &active);
  EXPECT_NE(platform.GetAsyncKeyState(kKeyEscape), 0);
  QEvent deactivate(QEvent::WindowDeactivate);
  QCoreApplication::sendEvent(&window, &deactivate);
  EXPECT_EQ(platform.GetAsyncKeyState(kKeyUp), 0);
  Key(QEvent::KeyPress, Qt::Key_Escape);
  QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
  QCoreApplication::sendEvent(qApp, &inactive);
  EXPECT_EQ(platform.GetAsyncKeyState(kKeyEscape), 0);
}

// A wait runs no tick and answers no click, yet takes in the keys: a key let
// go during a pause is up at the first look after it. The click comes once
// events run again.
TEST_F(QtPlatformTest, AWaitTakesInKeysAndHoldsClicksBack) {
  int presses = 0;
  struct Counter : QObject {
    int& count;
    explicit Counter(int& c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::MouseButtonPress) ++count;
      return false;
    }
  } counter(presses);
  window.installEventFilter(&counter);
  platform.SetTimer1Enabled(true);
  ASSERT_TRUE(RunUntil([&] { return ticks > 0; }));

  Key(QEvent::KeyPress, Qt::Key_Right);
  QCoreApplication::postEvent(window.windowHandle(), new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier));
  QCoreApplication::postEvent(window.windowHandle(),
                              new QMouseEvent(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
  const int ticks_before = ticks;
  platform.Sleep(50);
  EXPECT_EQ(ticks, ticks_before);
  EXPECT_EQ(presses, 0);
  EXPECT_NE(platform.GetAsyncKeyState(kKeyRight), 0);  // the press, remembered
  EXPECT_EQ(platform.GetAsyncKeyState(kKeyRight), 0);  // and let go
  EXPECT_TRUE(RunUntil([&] { return presses == 1; }));
  window.removeEventFilter(&counter);
}

TEST_F(QtPlatformTest, TabNeverReachesTheWidgets) {
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  EXPECT_TRUE(QCoreApplication::sendEvent(window.windowHandle(), &tab));
  EXPECT_NE(platform.GetAsyncKeyState(kKeyTab), 0);
  QKeyEvent shift_tab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
  QCoreApplication::sendEvent(window.windowHandle(), &shift_tab);
  EXPECT_NE(platform.GetAsyncKeyState(kKeyTab), 0);
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QCoreApplication::sendEvent(window.windowHandle(), &other);
  EXPECT_EQ(platform.GetAsyncKeyState('A'), 0);
}

TEST_F(QtPlatformTest, ARestingTickWakesAtTheNextInput) {
  platform.SetTimer1Enabled(true);
  ASSERT_TRUE(RunUntil([&] { return ticks > 0; }));
  platform.Timer1MayRest();
  const int rested_at = ticks;
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(ticks, rested_at);
  EXPECT_TRUE(platform.Timer1Enabled());

  Key(QEvent::KeyPress, Qt::Key_Right);
  EXPECT_TRUE(RunUntil([&] { return ticks > rested_at; }));

  // Turned off, no input starts it again.
  platform.SetTimer1Enabled(false);
  const int off_at = ticks;
  Key(QEvent::KeyRelease, Qt::Key_Right);
  clock.restart();
  while (clock.elapsed() < 30) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(ticks, off_at);
  EXPECT_FALSE(platform.Timer1Enabled());
}

// The end handler, where the program ends its threads, runs as the program
// is ended. It leaves by itself here: this test program's own window system,
// still up, does not survive its static objects going.
TEST(QtPlatformDeathTest, EndingRunsTheEndHandlerFirst) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        QtPlatform platform;
        platform.SetEndHandler([] {
          std::fputs("threads ended\n", stderr);
          std::_Exit(3);
        });
        platform.EndProgram(0);
      },
      ::testing::ExitedWithCode(3), "threads ended");
}

}  // namespace
}  // namespace pokorin
