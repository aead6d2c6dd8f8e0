/*
 * Starts a program with posix_spawnp, reads its CPU time, context switches and peak memory from
 * /proc, and collects its exit status. `pid_` stays -1 if the start failed, and `status_` stays -1
 * until waitpid has collected the child, which can happen just once, so Running and Wait keep the
 * result for later calls. Take the readings before the child is collected: afterwards its /proc
 * entry is gone and they come out as zero or empty.
 */
#include "bench/desktop/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

extern char** environ;

namespace pokorin::bench {

namespace {

// An exit code is passed on as it is; a death by SIGKILL, signal 9, gives 128 + 9 = 137.
int StatusOf(int wait_status) {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

}  // namespace

double SecondsOf(std::chrono::steady_clock::time_point moment) {
  return std::chrono::duration<double>(moment.time_since_epoch()).count();
}

double Now() { return SecondsOf(std::chrono::steady_clock::now()); }

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& extra_environment,
                           const std::string& log) {
  std::vector<char*> args;
  // The pointers borrow the strings of `argv`, which outlive the spawn call; the casts only fit
  // its signature.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // The extra entries first: where a name comes twice, the first one counts.
  std::vector<char*> environment;
  for (const std::string& entry : extra_environment) environment.push_back(const_cast<char*>(entry.c_str()));
  for (char** entry = environ; *entry != nullptr; ++entry) environment.push_back(*entry);
  environment.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Errors follow output into the log, so this must come after descriptor 1 has been opened on it.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environment.data()) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (Running()) {
    kill(pid_, SIGKILL);
    Wait();
  }
}

bool ChildProcess::Running() {
  if (pid_ <= 0 || status_ >= 0) return false;
  int wait_status = 0;
  // WNOHANG makes this a poll: 0 means the child still runs, while its pid means it has ended and
  // is now collected.
  if (waitpid(pid_, &wait_status, WNOHANG) == pid_) {
    status_ = StatusOf(wait_status);
    return false;
  }
  return true;
}

double ChildProcess::CpuSeconds() const {
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's name, which may hold spaces itself.
  const auto name_end = text.rfind(')');
  if (name_end == std::string::npos) return 0.0;
  // Skips the ")" and the space after it: "42 (my game) S 1 ..." leaves "S 1 ...".
  std::istringstream fields(text.substr(name_end + 2));
  std::string field;
  double ticks = 0.0;
  // utime and stime are fields 14 and 15; the state (field 3) comes first here.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number >= 14) ticks += std::stod(field);
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::map<long, double> ChildProcess::ThreadCpuSeconds() const {
  std::map<long, double> threads;
  std::error_code error;
  const auto tasks = std::filesystem::path("/proc") / std::to_string(pid_) / "task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream stat(task.path() / "schedstat");
    double nanoseconds = 0.0;
    // The first number in schedstat is the time spent on the CPU. A thread that ends before its
    // file is read gets no entry.
    if (stat >> nanoseconds) threads[std::stol(task.path().filename().string())] = nanoseconds * 1e-9;
  }
  return threads;
}

double CpuSecondsBetween(const std::map<long, double>& before, const std::map<long, double>& after) {
  double used = 0.0;
  for (const auto& [thread, seconds] : after) {
    // A thread missing from `before` started in between and counts from zero. From {1: 2.0, 2:
    // 1.0} to {1: 2.5, 3: 0.2} the use is 0.5 + 0.2 = 0.7 s.
    const auto earlier = before.find(thread);
    used += seconds - (earlier == before.end() ? 0.0 : earlier->second);
  }
  return used;
}

double ChildProcess::MainThreadWakeUps() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/status");
  double switches = 0.0;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
      switches += std::stod(line.substr(line.find(':') + 1));
    }
  }
  return switches;
}

double ChildProcess::PeakMebibytes() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);) {
    // The kernel gives VmHWM in kB, so 51200 becomes 50 MiB.
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0.0;
}

int ChildProcess::End(double grace_seconds) {
  if (!Running()) return status_;
  kill(pid_, SIGTERM);
  for (const double until = Now() + grace_seconds; Now() < until;) {
    if (!Running()) return status_;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // SIGKILL cannot be caught, so the blocking Wait follows. If the child ended just before, it is
  // still uncollected, its pid is not reused, and Wait returns its own status.
  kill(pid_, SIGKILL);
  return Wait();
}

int ChildProcess::Wait() {
  if (pid_ <= 0 || status_ >= 0) return status_;
  int wait_status = 0;
  if (waitpid(pid_, &wait_status, 0) == pid_) status_ = StatusOf(wait_status);
  return status_;
}

}  // namespace pokorin::bench
