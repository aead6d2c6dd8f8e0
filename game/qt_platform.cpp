#include "game/qt_platform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "game/key_event_filter.h"

namespace pokorin {

std::atomic<bool> QtPlatform::quit_requested_{false};

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A wait is cut into slices this long, so that a request to end from outside
// is honoured within one slice even in the middle of a long pause.
constexpr int kSleepSliceMs = 20;

}  // namespace

QtPlatform::QtPlatform() {
  timer1_.setTimerType(Qt::PreciseTimer);
  timer1_.setInterval(1);
  QObject::connect(&timer1_, &QTimer::timeout, [this] {
    if (timer1_handler_) timer1_handler_();
  });
  wake_.setTimerType(Qt::PreciseTimer);
  wake_.setSingleShot(true);
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::WatchKeysOf(QWindow* window) {
  key_filter_ = std::make_unique<KeyEventFilter>(keys_, window, [this] { WakeTimer1(); });
  qApp->installEventFilter(key_filter_.get());
}

std::int16_t QtPlatform::GetAsyncKeyState(int key) { return keys_.Query(key); }

void QtPlatform::Sleep(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (auto now = Clock::now(); now < until; now = Clock::now()) {
    HonourQuitRequest();
    std::this_thread::sleep_for(std::min<Clock::duration>(until - now, std::chrono::milliseconds(kSleepSliceMs)));
  }
  HonourQuitRequest();
}

std::int64_t QtPlatform::TickCount() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void QtPlatform::SetTimer1Handler(std::function<void()> handler) {
  timer1_handler_ = std::move(handler);
}

void QtPlatform::SetTimer1Enabled(bool enabled) {
  timer1_enabled_ = enabled;
  if (enabled) {
    timer1_.start();
  } else {
    timer1_.stop();
  }
}

bool QtPlatform::Timer1Enabled() const { return timer1_enabled_; }

// A tick that finds nothing to do wakes the whole program a thousand times a
// second for nothing; resting until the next input event keeps the game's
// idle cost to the music loop's slow poll.
void QtPlatform::Timer1MayRest() { timer1_.stop(); }

void QtPlatform::WakeTimer1() {
  if (timer1_enabled_ && !timer1_.isActive()) timer1_.start();
}

void QtPlatform::DoEvents(int max_wait_ms) {
  // A wake-up timer ends the wait below when no other event comes in time.
  // It is set again only when this wait must end sooner than the one it was
  // set for: setting it on every pass would cost as much as the pass itself,
  // and a wake-up before a later deadline only costs one more pass.
  const std::int64_t deadline = TickCount() + max_wait_ms;
  if (!wake_.isActive() || deadline < wake_deadline_) {
    wake_.start(max_wait_ms);
    wake_deadline_ = deadline;
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  HonourQuitRequest();
}

int QtPlatform::YesNoBox(std::string_view prompt, std::string_view title) {
  QMessageBox box(QMessageBox::NoIcon, FromUtf8(title), FromUtf8(prompt),
                  QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
}

void QtPlatform::EndProgram(int status) {
  std::fflush(nullptr);
  std::exit(status);
}

void QtPlatform::HonourQuitRequest() {
  if (quit_requested_.load() && quit_handler_) quit_handler_();
}

}  // namespace pokorin
