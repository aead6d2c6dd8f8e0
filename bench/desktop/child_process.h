// A program the benchmarks start and watch from outside: its CPU time and its
// peak memory, as the kernel counts them.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace pokorin::bench {

class ChildProcess {
 public:
  // Starts `argv` with this process's environment plus `extra_environment`
  // ("NAME=value" each), its output and errors going to `log` (or nowhere).
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extra_environment = {},
               const std::string& log = "/dev/null");
  // Ends it if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running();

  // CPU seconds of all its threads so far, those that have ended included,
  // in the kernel's ticks (1/100 s).
  double CpuSeconds() const;
  // CPU seconds of each of its running threads, by thread id, to the
  // nanosecond: for windows of seconds, where ticks are too coarse.
  std::map<long, double> ThreadCpuSeconds() const;
  // How often its main thread has been woken so far (its context switches).
  double MainThreadWakeUps() const;
  // The most memory it has held at once (its peak resident set), in MiB.
  double PeakMebibytes() const;

  // Asks it to end (SIGTERM), waits up to `grace_seconds`, then kills it.
  // Returns its exit status, or 128 + the signal that ended it.
  int End(double grace_seconds = 3.0);
  // Waits for it to end by itself; its exit status as End gives it.
  int Wait();

 private:
  pid_t pid_ = -1;
  int status_ = -1;
};

// The CPU seconds the threads used between two readings of ThreadCpuSeconds;
// a thread that ended meanwhile counts for nothing.
double CpuSecondsBetween(const std::map<long, double>& before, const std::map<long, double>& after);

// Monotonic seconds: now, and at `moment` on the same clock.
double Now();
double SecondsOf(std::chrono::steady_clock::time_point moment);

}  // namespace pokorin::bench
