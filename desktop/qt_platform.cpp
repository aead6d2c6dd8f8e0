#include "desktop/qt_platform.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "desktop/key_event_filter.h"
#include "desktop/x11_key_reader.h"

namespace pokorin {

std::atomic<bool> QtPlatform::quit_requested_{false};

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A wait is cut into slices this long, so that a request to end from outside
// is honoured within one slice even in the middle of a long pause.
constexpr int kSleepSliceMs = 10;

// While the quit box is open, only a fresh press answers it: neither the
// keyboard repeating a held Escape, nor the press of it that opened the box
// (read live by the tick, it may reach the toolkit only once the box is up).
class FreshPressesOnly final : public QObject {
 public:
  // `held` says whether a game key is held since before the box opened.
  explicit FreshPressesOnly(std::function<bool(int)> held) : held_(std::move(held)) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const int code = KeyEventFilter::GameKeyCode(key->key());
    if (!key->isAutoRepeat() && !(code >= 0 && held_(code))) return false;
    // An accepted override keeps the press from firing a button's shortcut.
    event->accept();
    return true;
  }

 private:
  std::function<bool(int)> held_;
};

QWidget* WidgetOf(const QWindow* window) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (window != nullptr && widget->windowHandle() == window) return widget;
  }
  return nullptr;
}

}  // namespace

QtPlatform::QtPlatform() {
  timer1_.setTimerType(Qt::PreciseTimer);
  timer1_.setInterval(1);
  QObject::connect(&timer1_, &QTimer::timeout, [this] {
    if (timer1_handler_ && !waiting_) timer1_handler_();
  });
  wake_.setTimerType(Qt::PreciseTimer);
  wake_.setSingleShot(true);
  qApp->installEventFilter(&held_input_);
}

QtPlatform::~QtPlatform() = default;

void QtPlatform::WatchKeysOf(QWindow* window, KeysFrom from) {
  window_ = window;
  if (from == KeysFrom::kKeyboard && QGuiApplication::platformName() == QStringLiteral("xcb")) {
    x_keys_ = X11KeyReader::Open(window->winId(), keys_);
  }
  if (x_keys_) {
    // Keys that come while the tick rests wake it; they are taken in here
    // too, so the connection never holds more than a moment's events.
    x_keys_arrive_ = std::make_unique<QSocketNotifier>(x_keys_->Socket(), QSocketNotifier::Read);
    QObject::connect(x_keys_arrive_.get(), &QSocketNotifier::activated, [this] {
      x_keys_->Drain();
      WakeTimer1();
    });
  }
  // Without an X server the window's own key events are all there is.
  key_filter_ = std::make_unique<KeyEventFilter>(x_keys_ ? nullptr : &keys_, window, [this] { WakeTimer1(); });
  qApp->installEventFilter(key_filter_.get());
}

std::int16_t QtPlatform::GetAsyncKeyState(int key) {
  if (x_keys_) x_keys_->Drain();
  return keys_.Query(key);
}

void QtPlatform::Sleep(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
  const bool outer = !waiting_;
  waiting_ = true;
  held_input_.Hold();
  for (auto now = Clock::now(); now < until; now = Clock::now()) {
    HonourQuitRequest();
    std::this_thread::sleep_for(std::min<Clock::duration>(until - now, std::chrono::milliseconds(kSleepSliceMs)));
    // The window system's own events still run, so a close request or a
    // lost display is acted on within a slice; keys, clicks and ticks wait.
    QCoreApplication::processEvents();
  }
  if (outer) {
    waiting_ = false;
    held_input_.Release();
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
  // Owned by the game's window, the box stays above it and hands the
  // keyboard back to it when it closes.
  QMessageBox box(QMessageBox::NoIcon, FromUtf8(title), FromUtf8(prompt), QMessageBox::Yes | QMessageBox::No,
                  WidgetOf(window_));
  box.setDefaultButton(QMessageBox::Yes);
  // The X server tells a key held all along from one let go and pressed
  // again, whatever the toolkit makes of the keyboard's repeat.
  FreshPressesOnly fresh([this](int key) {
    if (!x_keys_) return false;
    x_keys_->Drain();
    return x_keys_->Held(key);
  });
  qApp->installEventFilter(&fresh);
  const int answer = box.exec() == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
  qApp->removeEventFilter(&fresh);
  if (answer == kAnswerNo) GiveKeysBack();
  return answer;
}

void QtPlatform::GiveKeysBack() {
  if (window_) {
    window_->raise();
    window_->requestActivate();
  }
  // Escape still held after a No asks again at the next tick that reads it.
  if (x_keys_) x_keys_->Resync();
}

void QtPlatform::EndProgram(int status) {
  if (end_handler_) end_handler_();
  std::fflush(nullptr);
  std::exit(status);
}

void QtPlatform::HonourQuitRequest() {
  if (quit_requested_.load() && quit_handler_) quit_handler_();
}

}  // namespace pokorin
