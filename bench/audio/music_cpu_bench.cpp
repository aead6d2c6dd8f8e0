// What the music costs while the game plays. Both the game's player and
// FluidSynth's own command-line player play the game's tune through
// FluidSynth's "file" audio driver (real-time paced, written to /dev/null),
// with the same soundfont, sample rate, gain and period of 512 frames, one
// after the other in the same run. The share is the CPU time of all the
// process's threads over wall time, taken over ten seconds of steady play
// after one second of warm-up, so start-up (loading the soundfont) is left
// out of both and reported on its own for the command-line player.
#include <benchmark/benchmark.h>

#include <fluidsynth.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/fluidsynth_device.h"
#include "audio/music_player.h"
#include "audio/soundfont.h"
#include "platform/platform.h"
#include "tests/support/null_platform.h"

extern char** environ;

namespace pokorin {
namespace {

const std::string kTune = std::string(POKORIN_SOUNDS_DIR) + "/bgm.mid";
constexpr double kWarmUpSeconds = 1.0;
constexpr double kPlaySeconds = 10.0;
constexpr int kPeriod = 512;
constexpr double kSampleRate = 44100.0;
constexpr double kGain = 0.5;

double Seconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// CPU seconds of every thread of another process, from the kernel's
// scheduler statistics.
double ChildCpuSeconds(pid_t child) {
  double total = 0.0;
  const auto tasks = std::filesystem::path("/proc") / std::to_string(child) / "task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream stat(task.path() / "schedstat");
    double nanoseconds = 0.0;
    if (stat >> nanoseconds) total += nanoseconds * 1e-9;
  }
  return total;
}

// Waits for "events" the way the game's loop does when nothing happens,
// notes the CPU time once the warm-up is over, and turns the music off once
// the time is up, so PlayLoop returns.
class IdleGamePlatform : public testing::NullPlatform {
 public:
  IdleGamePlatform()
      : warm_at_(Seconds(CLOCK_MONOTONIC) + kWarmUpSeconds), end_(warm_at_ + kPlaySeconds) {}
  clsMIDI* player = nullptr;
  double warm_wall = 0.0;
  double warm_cpu = 0.0;

  void DoEvents(int max_wait_ms) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(max_wait_ms));
    const double now = Seconds(CLOCK_MONOTONIC);
    if (warm_wall == 0.0 && now >= warm_at_) {
      warm_wall = now;
      warm_cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    }
    if (now >= end_) player->StopM();
  }

 private:
  double warm_at_;
  double end_;
};

void BM_GamePlayerCpuShare(benchmark::State& state) {
  for (auto _ : state) {
    FluidSynthOptions options;
    options.drivers = {"file"};
    options.settings = {{"audio.file.name", "/dev/null"}, {"audio.file.type", "raw"}};
    options.sample_rate = kSampleRate;
    options.gain = kGain;
    options.period_size = kPeriod;
    IdleGamePlatform platform;
    clsMIDI player(platform, std::make_unique<FluidSynthDevice>(options));
    platform.player = &player;
    player.FileName(kTune);
    player.Play();
    if (player.Mode() != "PLAYING") {
      state.SkipWithError("the file driver did not start");
      return;
    }
    player.PlayLoop();
    const double wall = Seconds(CLOCK_MONOTONIC) - platform.warm_wall;
    const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - platform.warm_cpu;
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
  }
}
BENCHMARK(BM_GamePlayerCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_FluidSynthCommandLineCpuShare(benchmark::State& state) {
  const std::string soundfont = SystemSoundFont();
  const std::vector<std::string> arguments = {
      "fluidsynth", "-n", "-i", "-q", "-a", "file", "-o", "audio.file.name=/dev/null", "-T", "raw",
      "-z", std::to_string(kPeriod), "-r", std::to_string(static_cast<int>(kSampleRate)),
      "-g", std::to_string(kGain), soundfont, kTune};
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  for (auto _ : state) {
    pid_t child = 0;
    if (posix_spawnp(&child, "fluidsynth", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("fluidsynth could not be started");
      return;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kWarmUpSeconds));
    const double warm_wall = Seconds(CLOCK_MONOTONIC);
    const double warm_cpu = ChildCpuSeconds(child);
    std::this_thread::sleep_for(std::chrono::duration<double>(kPlaySeconds));
    const double cpu = ChildCpuSeconds(child) - warm_cpu;
    const double wall = Seconds(CLOCK_MONOTONIC) - warm_wall;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    state.SetIterationTime(wall);
    state.counters["cpu_percent"] = 100.0 * cpu / wall;
    state.counters["start_up_cpu_ms"] = 1000.0 * warm_cpu;
  }
}
BENCHMARK(BM_FluidSynthCommandLineCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The synthesizer's work alone: one second of the tune rendered offline.
void BM_RenderOneSecondOfTheTune(benchmark::State& state) {
  FluidSynthOptions options;
  options.drivers.clear();
  options.sample_rate = kSampleRate;
  options.gain = kGain;
  FluidSynthDevice device(options);
  device.Open(kTune);
  device.Play();
  std::vector<float> left(kPeriod), right(kPeriod);
  const int periods = static_cast<int>(kSampleRate) / kPeriod;
  for (auto _ : state) {
    for (int i = 0; i < periods; ++i) device.Render(left, right);
    if (device.Mode() != "playing") device.PlayFromStart();
  }
  state.counters["realtime_factor"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderOneSecondOfTheTune)->Unit(benchmark::kMillisecond);

// What one pass of PlayLoop asks of the sequencer while the music plays.
void BM_ModeQueryWhilePlaying(benchmark::State& state) {
  FluidSynthOptions options;
  options.drivers.clear();
  FluidSynthDevice device(options);
  device.Open(kTune);
  device.Play();
  std::vector<float> left(kPeriod), right(kPeriod);
  device.Render(left, right);
  for (auto _ : state) benchmark::DoNotOptimize(device.Mode());
}
BENCHMARK(BM_ModeQueryWhilePlaying);

}  // namespace
}  // namespace pokorin
