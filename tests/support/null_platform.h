// A platform that does nothing: no keys, no waits, no ticks, No to every box.
// Test doubles that care about one member derive from it and override that.
#pragma once

#include <cstdlib>

#include "platform/platform.h"

namespace pokorin::testing {

class NullPlatform : public Platform {
 public:
  std::int16_t GetAsyncKeyState(int) override { return 0; }
  void Sleep(int) override {}
  std::int64_t TickCount() const override { return 0; }
  void SetTimer1Handler(std::function<void()>) override {}
  void SetTimer1Enabled(bool) override {}
  bool Timer1Enabled() const override { return false; }
  void DoEvents(int) override {}
  int YesNoBox(std::string_view, std::string_view) override { return kAnswerNo; }
  [[noreturn]] void EndProgram(int status) override { std::exit(status); }
};

}  // namespace pokorin::testing
