// A platform on a virtual clock: Sleep advances it at once and is recorded,
// so waits cost no real time. Tests may look at the screen at every sleep.
#pragma once

#include <functional>
#include <vector>

#include "core/platform.h"

namespace pokorin::testing {

class VirtualPlatform : public Platform {
 public:
  std::int16_t GetAsyncKeyState(int) override { return 0; }
  void Sleep(int milliseconds) override {
    sleeps.push_back(milliseconds);
    if (on_sleep) on_sleep();
    now_ms += milliseconds;
  }
  // Each reading of the clock costs `work_per_reading_ms`, standing in for
  // the drawing done between readings.
  std::int64_t TickCount() const override {
    now_ms += work_per_reading_ms;
    return now_ms;
  }
  void SetTimer1Handler(std::function<void()> handler) override { timer1 = std::move(handler); }
  void SetTimer1Enabled(bool enabled) override { timer1_enabled = enabled; }
  bool Timer1Enabled() const override { return timer1_enabled; }
  void DoEvents(int) override {}
  int YesNoBox(std::string_view, std::string_view) override { return kAnswerNo; }
  [[noreturn]] void EndProgram(int status) override { std::exit(status); }

  std::vector<int> sleeps;
  std::function<void()> on_sleep;
  mutable std::int64_t now_ms = 1000;
  int work_per_reading_ms = 0;
  std::function<void()> timer1;
  bool timer1_enabled = false;
};

}  // namespace pokorin::testing
