// The platform the game runs on: real time, the keyboard's live state (read
// from the X server, or fed by the window's key events where there is none),
// a Qt timer, Qt's event loop and message box.
#pragma once

#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

#include "platform/platform.h"
#include "platform/key_state.h"
#include "desktop/held_input.h"

class QWindow;

namespace pokorin {

class KeyEventFilter;
class X11KeyReader;

class QtPlatform : public Platform {
 public:
  QtPlatform();
  ~QtPlatform() override;

  // Where the key state comes from: the keyboard itself where the X server
  // can tell (else the window's key events), or the window's key events
  // only, for a program that hands the window keys of its own making.
  enum class KeysFrom { kKeyboard, kWindowEvents };

  // Starts reading the keys of `window`, which also owns the Yes/No box.
  void WatchKeysOf(QWindow* window, KeysFrom from = KeysFrom::kKeyboard);

  // What to run when the program has been asked to end from outside; it is
  // run at the next wait or event step, and must not return.
  void SetQuitHandler(std::function<void()> handler) { quit_handler_ = std::move(handler); }
  // Safe to call from a signal handler.
  static void RequestQuit() { quit_requested_.store(true); }
  // What to run as the program ends, before the process's static objects
  // go: the program's own threads end there, so that none is still at work
  // in a library whose objects are being destroyed.
  void SetEndHandler(std::function<void()> handler) { end_handler_ = std::move(handler); }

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
  // Starts the tick's timer again after a rest, on the next input event.
  void WakeTimer1();
  // After the box: the window has the keyboard again, with the keys as
  // they are now.
  void GiveKeysBack();

  KeyState keys_;
  QPointer<QWindow> window_;
  std::unique_ptr<X11KeyReader> x_keys_;
  std::unique_ptr<QSocketNotifier> x_keys_arrive_;
  std::unique_ptr<KeyEventFilter> key_filter_;
  // While a wait runs, the timer's ticks are dropped (no tick runs inside
  // another's pause) and the player's input is held back.
  bool waiting_ = false;
  HeldInput held_input_;

  QTimer timer1_;
  bool timer1_enabled_ = false;
  QTimer wake_;
  std::int64_t wake_deadline_ = 0;
  std::function<void()> timer1_handler_;
  std::function<void()> quit_handler_;
  std::function<void()> end_handler_;
  static std::atomic<bool> quit_requested_;
};

}  // namespace pokorin
