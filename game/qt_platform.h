// The platform the game runs on: real time, a Qt timer, Qt's event loop and
// message box.
#pragma once

#include <QTimer>
#include <functional>

#include "core/platform.h"

namespace pokorin {

class QtPlatform : public Platform {
 public:
  QtPlatform();

  std::int16_t GetAsyncKeyState(int key) override;
  void Sleep(int milliseconds) override;
  std::int64_t TickCount() const override;
  void SetTimer1Handler(std::function<void()> handler) override;
  void SetTimer1Enabled(bool enabled) override;
  bool Timer1Enabled() const override;
  void DoEvents(int max_wait_ms) override;
  int YesNoBox(std::string_view prompt, std::string_view title) override;
  [[noreturn]] void EndProgram(int status) override;

 private:
  QTimer timer1_;
  std::function<void()> timer1_handler_;
};

}  // namespace pokorin
