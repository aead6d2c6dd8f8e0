/*
 * Checks how a SideThread is joined, moved and destroyed, and which processors it may run on. The
 * processor tests first narrow the test's own thread with Confined, then start the side thread,
 * which reports its own set back through a promise. That order matters, because the expected set
 * is worked out from the starter's. Whatever the work captures by reference is declared before the
 * handle, so it is still alive when the handle's destructor joins.
 */
#include "platform/side_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

namespace pokorin {
namespace {

// The 0 means the calling thread, so inside a side thread's work this gives that thread's set and
// not the test's.
cpu_set_t OwnProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  return set;
}

std::vector<int> Members(const cpu_set_t& set) {
  std::vector<int> members;
  // The numbers may have gaps, so every possible one is tried; the result is in rising order.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) members.push_back(cpu);
  }
  return members;
}

// Confines the test's thread to the first `count` processors it may use, for
// the length of a test; skips where it has fewer.
class Confined {
 public:
  // Takes the lowest numbers: from {0, 2, 5, 7} with a count of 3 it chooses {0, 2, 5}. With too
  // few processors nothing is changed and chosen() stays empty, so a test must ask ok() first.
  explicit Confined(int count) : before_(OwnProcessors()) {
    const std::vector<int> all = Members(before_);
    ok_ = static_cast<int>(all.size()) >= count;
    if (!ok_) return;
    CPU_ZERO(&chosen_);
    for (int i = 0; i < count; ++i) CPU_SET(all[i], &chosen_);
    EXPECT_EQ(sched_setaffinity(0, sizeof chosen_, &chosen_), 0);
  }
  // Without this the narrowed set would carry over into later tests on the same thread.
  ~Confined() { sched_setaffinity(0, sizeof before_, &before_); }
  bool ok() const { return ok_; }
  const cpu_set_t& chosen() const { return chosen_; }

 private:
  cpu_set_t before_;
  cpu_set_t chosen_{};
  bool ok_ = false;
};

TEST(SideThreadTest, JoinWaitsForTheWorkToEnd) {
  std::atomic<bool> done = false;
  SideThread thread([&done] {
    // The pause gives a Join that returns too early the chance to be caught with `done` still
    // false.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    done = true;
  });
  EXPECT_TRUE(thread.Joinable());
  thread.Join();
  EXPECT_TRUE(done);
  EXPECT_FALSE(thread.Joinable());
  thread.Join();  // a second join is harmless
}

TEST(SideThreadTest, TheDestructorJoins) {
  std::atomic<bool> done = false;
  {
    SideThread thread([&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      done = true;
    });
  }
  EXPECT_TRUE(done);
}

TEST(SideThreadTest, StaysOffTheStartersProcessorUntilHurried) {
  Confined confined(3);
  if (!confined.ok()) GTEST_SKIP() << "needs three processors";
  std::promise<cpu_set_t> at_start, after_hurry;
  std::promise<void> hurried;
  SideThread thread([&] {
    at_start.set_value(OwnProcessors());
    // Holds the work between its two readings, so the thread is still running when Hurry is
    // called.
    hurried.get_future().wait();
    after_hurry.set_value(OwnProcessors());
  });
  const cpu_set_t first = at_start.get_future().get();
  // One processor fewer than the starter's, every one of them the starter's.
  EXPECT_EQ(CPU_COUNT(&first), 2);
  cpu_set_t common;
  CPU_AND(&common, &first, &confined.chosen());
  EXPECT_TRUE(CPU_EQUAL(&common, &first));

  // Hurry has to come before the release, or the thread could read its set before it was widened.
  thread.Hurry();
  hurried.set_value();
  const cpu_set_t later = after_hurry.get_future().get();
  EXPECT_TRUE(CPU_EQUAL(&later, &confined.chosen()));
  thread.Join();
}

// Leaving out the starter's processor would leave an empty set here, which Linux refuses, so the
// side thread must keep the one there is.
TEST(SideThreadTest, SharesTheOnlyProcessorThereIs) {
  Confined confined(1);
  ASSERT_TRUE(confined.ok());
  std::promise<cpu_set_t> seen;
  SideThread thread([&seen] { seen.set_value(OwnProcessors()); });
  const cpu_set_t set = seen.get_future().get();
  EXPECT_TRUE(CPU_EQUAL(&set, &confined.chosen()));
  thread.Join();
}

TEST(SideThreadTest, MovingHandsOverTheThread) {
  std::atomic<bool> slow_done = false, quick_done = false;
  SideThread first([&slow_done] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    slow_done = true;
  });
  SideThread second(std::move(first));
  EXPECT_FALSE(first.Joinable());  // the moved-from handle owns nothing
  EXPECT_TRUE(second.Joinable());
  SideThread third([&quick_done] { quick_done = true; });
  third = std::move(second);  // joins the thread it held first
  // Checked straight after the assignment, with no Join in between: only the assignment's own join
  // guarantees that the quick work has ended.
  EXPECT_TRUE(quick_done);
  EXPECT_TRUE(third.Joinable());
  third.Join();
  EXPECT_TRUE(slow_done);
}

}  // namespace
}  // namespace pokorin
