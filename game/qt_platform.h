// The platform the game runs on: real time, the key state fed by the window's
// key events, a Qt timer, Qt's event loop and message box.
#pragma once

#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

#include "core/platform.h"
#include "core/key_state.h"

class QWindow;

namespace pokorin {

class KeyEventFilter;

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  // Starts reading the keys of `window`.
  void WatchKeysOf(QWindow* window);

  // What to run when the program has been asked to end from outside; it is
  // run at the next wait or event step, and must not return.
  void SetQuitHandler(std::function<void()> handler) { quit_handler_ = std::move(handler); }
  // Safe to call from a signal handler.
  static void RequestQuit() { quit_requested_.store(true); }

  std::int16_t GetAsyncKeyState(int key) override;
  void Sleep(int milliseconds) override;
  std::int64_t TickCount() const override;
  void SetTimer1Handler(std::function<void()> handler) override;
  void SetTimer1Enabled(bool enabled) override;
  bool Timer1Enabled() const override;
  void Timer1MayRest() override;
  void DoEvents(int max_wait_ms) override;
  int YesNoBox(std::string_view prompt, std::string_view title) override;
  [[noreturn]] void EndProgram(int status) override;

  // Runs the quit handler if an end has been asked for.
  void HonourQuitRequest();

 private:
  KeyState keys_;
  std::unique_ptr<KeyEventFilter> key_filter_;
  // Starts the tick's timer again after a rest, on the next input event.
  void WakeTimer1();

  QTimer timer1_;
  bool timer1_enabled_ = false;
  QTimer wake_;
  std::int64_t wake_deadline_ = 0;
  std::function<void()> timer1_handler_;
  std::function<void()> quit_handler_;
  static std::atomic<bool> quit_requested_;
};

}  // namespace pokorin
