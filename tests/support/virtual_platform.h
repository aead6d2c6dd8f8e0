// A platform on virtual time: waits advance a clock instead of blocking, keys
// are pressed and released by the test, each pass of the event step delivers
// one tick, and ending the program unwinds back to the test.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/key_state.h"

namespace pokorin::testing {

struct ProgramEnded {
  int status;
};

class VirtualPlatform : public Platform {
 public:
  // Keys the test presses take effect at once, or at a virtual time still to
  // come (during a wait, say).
  void Press(int key) { keys_.Press(key); }
  void Release(int key) { keys_.Release(key); }
  void PressAt(std::int64_t time, int key) { scheduled_.emplace(time, std::pair{key, true}); }
  void ReleaseAt(std::int64_t time, int key) { scheduled_.emplace(time, std::pair{key, false}); }

  // Runs on every pass of the event step before the tick, as the event loop
  // would deliver clicks and key events; it may press keys, click, or end.
  void SetDriver(std::function<void()> driver) { driver_ = std::move(driver); }

  // Answers for the Yes/No boxes to come, first to last; No once they run out.
  void QueueAnswer(int answer) { answers_.push_back(answer); }

  std::int16_t GetAsyncKeyState(int key) override {
    queries.push_back(key);
    return keys_.Query(key);
  }

  void Sleep(int milliseconds) override {
    sleeps.push_back(milliseconds);
    if (on_sleep) on_sleep();
    AdvanceTo(now_ + milliseconds);
  }

  // Each reading of the clock costs `work_per_reading_ms`, standing in for
  // the drawing done between readings.
  std::int64_t TickCount() const override {
    now_ += work_per_reading_ms;
    return now_;
  }

  void SetTimer1Handler(std::function<void()> handler) override { tick_ = std::move(handler); }
  void SetTimer1Enabled(bool enabled) override {
    timer_enabled_ = enabled;
    timer_switches.push_back(enabled);
  }
  bool Timer1Enabled() const override { return timer_enabled_; }
  void Timer1MayRest() override { ++rests; }

  void DoEvents(int) override {
    ++event_passes;
    AdvanceTo(now_ + 1);
    if (driver_) driver_();
    if (timer_enabled_ && tick_) {
      ++ticks;
      tick_();
    }
  }

  int YesNoBox(std::string_view prompt, std::string_view title) override {
    boxes.emplace_back(std::string(prompt), std::string(title));
    if (answers_.empty()) return kAnswerNo;
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  [[noreturn]] void EndProgram(int status) override { throw ProgramEnded{status}; }

  std::vector<int> sleeps;
  std::vector<int> queries;
  std::vector<bool> timer_switches;
  std::vector<std::pair<std::string, std::string>> boxes;
  // Runs at every wait, before the clock moves: a test may look at the
  // screen there, as a player sees each frame of an animation.
  std::function<void()> on_sleep;
  int work_per_reading_ms = 0;
  int event_passes = 0;
  int rests = 0;  // ticks that found nothing to do
  int ticks = 0;

 private:
  void AdvanceTo(std::int64_t time) {
    while (!scheduled_.empty() && scheduled_.begin()->first <= time) {
      const auto [key, down] = scheduled_.begin()->second;
      down ? keys_.Press(key) : keys_.Release(key);
      scheduled_.erase(scheduled_.begin());
    }
    now_ = time;
  }

  KeyState keys_;
  std::multimap<std::int64_t, std::pair<int, bool>> scheduled_;
  std::function<void()> driver_;
  std::function<void()> tick_;
  bool timer_enabled_ = false;
  std::deque<int> answers_;
  mutable std::int64_t now_ = 0;
};

}  // namespace pokorin::testing
