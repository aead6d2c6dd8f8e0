#include "platform/side_thread.h"

#include <memory>
#include <system_error>
#include <utility>

namespace pokorin {

namespace {

void* RunWork(void* argument) {
  const std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(argument));
  (*work)();
  return nullptr;
}

// Every processor the caller may use but the one it runs on; false where
// that would leave none, or the processors cannot be told.
bool OtherProcessors(const cpu_set_t& every_processor, cpu_set_t& others) {
  const int current = sched_getcpu();
  if (CPU_COUNT(&every_processor) < 2 || current < 0 || current >= CPU_SETSIZE ||
      !CPU_ISSET(current, &every_processor)) {
    return false;
  }
  others = every_processor;
  CPU_CLR(current, &others);
  return true;
}

}  // namespace

SideThread::SideThread(std::function<void()> work) {
  auto owned = std::make_unique<std::function<void()>>(std::move(work));
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  cpu_set_t others;
  kept_off_ = sched_getaffinity(0, sizeof every_processor_, &every_processor_) == 0 &&
              OtherProcessors(every_processor_, others) &&
              pthread_attr_setaffinity_np(&attributes, sizeof others, &others) == 0;
  int error = pthread_create(&thread_, &attributes, RunWork, owned.get());
  pthread_attr_destroy(&attributes);
  if (error != 0 && kept_off_) {
    // A processor set the system will not take is no reason to do without
    // the thread.
    kept_off_ = false;
    error = pthread_create(&thread_, nullptr, RunWork, owned.get());
  }
  if (error != 0) throw std::system_error(error, std::generic_category(), "cannot start a side thread");
  owned.release();
  running_ = true;
}

SideThread::SideThread(SideThread&& other) noexcept
    : thread_(other.thread_),
      running_(std::exchange(other.running_, false)),
      kept_off_(std::exchange(other.kept_off_, false)),
      every_processor_(other.every_processor_) {}

SideThread& SideThread::operator=(SideThread&& other) noexcept {
  if (this != &other) {
    Join();
    thread_ = other.thread_;
    running_ = std::exchange(other.running_, false);
    kept_off_ = std::exchange(other.kept_off_, false);
    every_processor_ = other.every_processor_;
  }
  return *this;
}

SideThread::~SideThread() { Join(); }

void SideThread::Hurry() {
  if (!running_ || !kept_off_) return;
  kept_off_ = false;
  // A thread whose work has ended already no longer takes a processor set;
  // there is nothing to hurry then.
  pthread_setaffinity_np(thread_, sizeof every_processor_, &every_processor_);
}

void SideThread::Join() {
  if (!running_) return;
  Hurry();
  pthread_join(thread_, nullptr);
  running_ = false;
}

}  // namespace pokorin
