// What the game asks of the machine: key state, blocking waits, the tick
// timer, the Yes/No box, letting window events run, and ending the program.
// The game runs on the real implementation; tests run whole games on a
// virtual one, in virtual time.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace pokorin {

// Key codes the game reads, as the keyboard numbers them.
enum KeyCode : int {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
  kKeyZ = 90,
};

// Result codes of YesNoBox.
constexpr int kAnswerYes = 6;
constexpr int kAnswerNo = 7;

class Platform {
 public:
  virtual ~Platform() = default;

  // Nonzero when the key is down now or has been pressed since the previous
  // query of that key; each query empties that key's press memory.
  virtual std::int16_t GetAsyncKeyState(int key) = 0;

  // Blocks the one thread; no event is handled meanwhile.
  virtual void Sleep(int milliseconds) = 0;

  // Milliseconds on a monotonic clock from an arbitrary start, for pacing.
  virtual std::int64_t TickCount() const = 0;

  // The game tick's periodic timer (requested period 1 ms), off at creation.
  virtual void SetTimer1Handler(std::function<void()> handler) = 0;
  virtual void SetTimer1Enabled(bool enabled) = 0;
  virtual bool Timer1Enabled() const = 0;

  // Told after a tick that found nothing to do: no key down or remembered,
  // nothing to draw, no hint to show. Until the next key or mouse event every
  // tick would find the same, so the platform may hold the ticks back until
  // one comes (the timer stays on); a platform that ignores this just ticks.
  virtual void Timer1MayRest() {}

  // Lets every pending window event run, waiting up to `max_wait_ms` for one
  // when none is pending, then returns.
  virtual void DoEvents(int max_wait_ms) = 0;

  // A modal box with a prompt, a title, Yes and No, no icon, Yes the default.
  // Returns kAnswerYes or kAnswerNo.
  virtual int YesNoBox(std::string_view prompt, std::string_view title) = 0;

  // Ends the program at once; no pending handler is resumed.
  [[noreturn]] virtual void EndProgram(int status) = 0;
};

}  // namespace pokorin
