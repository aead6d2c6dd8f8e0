// A thread for work that runs beside the start-up while the main thread
// makes the window.
#pragma once

#include <sched.h>
#include <pthread.h>

#include <functional>

namespace pokorin {

// A busy thread that starts on the processor of the thread that started it
// shares that processor for milliseconds, until the scheduler moves one of
// them away: on a virtual machine that is most of what running beside the
// start-up would save. A side thread is kept off the starter's processor
// from its first instruction, where there is another one it may use. Whoever
// comes to wait for it gives it back every processor first, so that a
// machine with few of them never leaves a processor idle while it waits.
class SideThread {
 public:
  SideThread() = default;
  // Starts `work` on a thread of its own at once; throws std::system_error
  // where no thread can be made, as std::thread does.
  explicit SideThread(std::function<void()> work);
  SideThread(SideThread&& other) noexcept;
  SideThread& operator=(SideThread&& other) noexcept;
  SideThread(const SideThread&) = delete;
  SideThread& operator=(const SideThread&) = delete;
  // Joins a thread still running.
  ~SideThread();

  bool Joinable() const { return running_; }
  // Lets the thread run on every processor the starter might use. For one
  // waiter at a time, like Join.
  void Hurry();
  // Hurries the thread, then waits for its work to end.
  void Join();

 private:
  pthread_t thread_{};
  bool running_ = false;
  bool kept_off_ = false;
  cpu_set_t every_processor_{};
};

}  // namespace pokorin
