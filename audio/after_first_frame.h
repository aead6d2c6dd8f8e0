// Start-up work that the window's first frame need not wait for: run once
// that frame is out; or sooner, at the first mouse or key press (before the
// press is handled, so whatever the press makes heard finds the work done);
// or at the latest some time after creation.
#pragma once

#include <QObject>
#include <functional>

namespace pokorin {

class AfterFirstFrame final : public QObject {
 public:
  // Needs the application object; `work` runs once, on this thread.
  AfterFirstFrame(std::function<void()> work, int latest_ms);
  ~AfterFirstFrame() override;

  // From now on it does nothing; safe inside its own work.
  void Disarm();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Run();

  std::function<void()> work_;
  bool armed_ = true;
  bool frame_seen_ = false;
};

}  // namespace pokorin
