// How late the music loop replays the tune at its end, on the game's own
// platform (Qt's event loop, the loop's wait for events): a one-second song
// looped for ten seconds, each replay timed against the previous start plus
// the song's length, and the main thread's wake-ups a second meanwhile. The
// synthesizer is rendered period by period on a clock of its own thread, as
// a sound card takes it (FluidSynth's file driver falls behind real time by
// a few per cent on a busy machine, which would read as lateness).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "audio/fluidsynth_device.h"
#include "audio/music_player.h"
#include "desktop/qt_platform.h"
#include "tests/audio/audio_test_support.h"

namespace pokorin {
namespace {

constexpr int kSongMs = 1000;
constexpr int kPlayMs = 10500;

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double ThreadWakeUps() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw);
}

// The real device, rendered in real time, noting when each play begins.
class TimedDevice final : public MidiDevice {
 public:
  explicit TimedDevice(std::vector<double>& starts) : starts_(starts) {
    FluidSynthOptions options;
    options.drivers.clear();
    device_ = std::make_unique<FluidSynthDevice>(options);
    period_ = std::chrono::duration<double>(options.period_size / options.sample_rate);
    frames_ = static_cast<std::size_t>(options.period_size);
    sound_card_ = std::thread([this] { RenderInRealTime(); });
  }
  ~TimedDevice() override {
    ending_ = true;
    sound_card_.join();
  }
  void Open(const std::string& path) override { device_->Open(path); }
  void Close() override { device_->Close(); }
  void Play() override {
    const bool stopped = device_->Mode() != "playing";
    device_->Play();
    if (stopped) starts_.push_back(Now());
  }
  void PlayFromStart() override {
    device_->PlayFromStart();
    starts_.push_back(Now());
  }
  void Stop() override { device_->Stop(); }
  void Pause() override { device_->Pause(); }
  void Resume() override { device_->Resume(); }
  void Seek(std::int64_t milliseconds) override { device_->Seek(milliseconds); }
  std::string Mode() override { return device_->Mode(); }
  std::string Position() override { return device_->Position(); }
  std::string Length() override { return device_->Length(); }
  bool ResumesAfterPause() const override { return true; }

 private:
  void RenderInRealTime() {
    std::vector<float> left(frames_), right(frames_);
    auto next = std::chrono::steady_clock::now();
    while (!ending_) {
      device_->Render(left, right);
      next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period_);
      std::this_thread::sleep_until(next);
    }
  }

  std::vector<double>& starts_;
  std::unique_ptr<FluidSynthDevice> device_;
  std::chrono::duration<double> period_{};
  std::size_t frames_ = 0;
  std::atomic<bool> ending_{false};
  std::thread sound_card_;
};

void BM_ReplayAtTheSongsEnd(benchmark::State& state) {
  testing::TempFolder folder;
  testing::WriteBytes(folder.File("bgm.mid"), testing::PianoSong(200, 250, kSongMs));
  for (auto _ : state) {
    std::vector<double> starts;
    QtPlatform platform;
    clsMIDI player(platform, std::make_unique<TimedDevice>(starts));
    player.FileName(folder.File("bgm.mid"));
    player.Play();
    if (player.Mode() != "PLAYING") {
      state.SkipWithError("the song did not start");
      return;
    }
    QTimer::singleShot(kPlayMs, [&player] { player.StopM(); });
    const double wake_ups = ThreadWakeUps();
    const double from = Now();
    player.PlayLoop();
    const double seconds = Now() - from;
    std::vector<double> late_ms;
    for (std::size_t i = 1; i < starts.size(); ++i) {
      late_ms.push_back(1000.0 * (starts[i] - starts[i - 1]) - kSongMs);
    }
    if (late_ms.size() < 5) {
      state.SkipWithError("the song was not replayed");
      return;
    }
    std::sort(late_ms.begin(), late_ms.end());
    state.SetIterationTime(seconds);
    state.counters["replays"] = static_cast<double>(late_ms.size());
    state.counters["median_late_ms"] = late_ms[late_ms.size() / 2];
    state.counters["max_late_ms"] = late_ms.back();
    state.counters["wake_ups_per_second"] = (ThreadWakeUps() - wake_ups) / seconds;
  }
}
BENCHMARK(BM_ReplayAtTheSongsEnd)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace pokorin

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
