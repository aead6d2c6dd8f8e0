// The built game measured from outside, as a player's machine runs it, in the
// X server that scripts/bench.sh starts (an empty screen with a black root):
//
// - start-up to the first painted frame, beside the bare Qt window: from just
//   before the program is started to the moment the screen first shows any of
//   its window's pixels, watched on the middle row of the window's place;
// - CPU share of one core while idle in play (after the start button's first
//   press, the opening message over), with the music on and with no music
//   file, beside FluidSynth's command-line player on the same tune, soundfont,
//   sample rate, gain and period. Both play through FluidSynth's "file" driver
//   into /dev/null, which keeps real time: the player is given it on its
//   command line, the game through file_audio_driver.cpp;
// - peak memory in play, and the bare window's, beside the soundfont's size;
// - the stage checker over all stages.
#include <benchmark/benchmark.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/fluidsynth_device.h"
#include "audio/soundfont.h"
#include "bench/desktop/child_process.h"
#include "tests/desktop/x11_display.h"

namespace pokorin::bench {
namespace {

namespace fs = std::filesystem;

const std::string kGame = POKORIN_GAME;
const std::string kBareWindow = POKORIN_BARE_WINDOW;
const std::string kFileAudio = POKORIN_FILE_AUDIO;
const std::string kSounds = POKORIN_SOUNDS_DIR;
const std::string kStagesTool = POKORIN_STAGES_TOOL;

constexpr QSize kWindowSize(500, 400);
constexpr int kStartUpRuns = 7;
constexpr double kPlaySeconds = 10.0;
constexpr double kSynthWarmUpSeconds = 2.0;
constexpr int kCheckerRuns = 5;

// The game's places, in window coordinates.
constexpr QPoint kStartButtonCentre(250, 230);
const QRect kStartButtonInPlay(24, 190, 70, 70);
const QRect kMessagePanel(106, 295, 288, 55);

std::vector<std::string> GameEnvironment() { return {"LD_PRELOAD=" + kFileAudio}; }

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

bool AllBlack(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if ((line[x] & 0xffffffu) != 0) return false;
    }
  }
  return !image.isNull();
}

class Screen {
 public:
  Screen()
      : window_(QPoint((display_.Size().width() - kWindowSize.width()) / 2,
                       (display_.Size().height() - kWindowSize.height()) / 2),
                kWindowSize) {}

  bool Connected() const { return display_.Connected(); }
  QRect OnScreen(const QRect& in_window) const { return in_window.translated(window_.topLeft()); }
  QRect MiddleRow() const { return OnScreen(QRect(0, kWindowSize.height() / 2, kWindowSize.width(), 1)); }
  QImage Grab(const QRect& area) const { return display_.Grab(area); }
  bool Click(QPoint in_window) { return display_.Click(in_window + window_.topLeft()); }

  // Polls `area` every `interval` seconds until `done` holds for what it
  // shows; the moment it did, or nothing after `timeout` seconds.
  std::optional<double> WaitFor(const QRect& area, const std::function<bool(const QImage&)>& done,
                                double timeout, double interval = 0.01) const {
    for (const double until = Now() + timeout; Now() < until;) {
      const QImage image = Grab(area);
      const double seen = Now();
      if (done(image)) return seen;
      std::this_thread::sleep_for(std::chrono::duration<double>(interval));
    }
    return std::nullopt;
  }

  // Waits until `area` has shown the same for `still` seconds.
  bool WaitStill(const QRect& area, double still, double timeout) const {
    QImage last = Grab(area);
    double since = Now();
    for (const double until = Now() + timeout; Now() < until;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      QImage now = Grab(area);
      if (now != last) {
        last = std::move(now);
        since = Now();
      } else if (Now() - since >= still) {
        return true;
      }
    }
    return false;
  }

 private:
  X11Display display_;
  QRect window_;
};

struct StartUp {
  double seconds = 0.0;
  double peak_mib = 0.0;
};

// One start of `argv`, to its first frame on the screen.
std::optional<StartUp> StartOnce(const Screen& screen, const std::vector<std::string>& argv,
                                 const std::vector<std::string>& environment) {
  // The window before must be gone, so that only this one can paint there.
  if (!screen.WaitFor(screen.MiddleRow(), AllBlack, 5.0)) return std::nullopt;
  const double start = Now();
  ChildProcess child(argv, environment);
  const auto painted =
      screen.WaitFor(screen.MiddleRow(), [](const QImage& row) { return !AllBlack(row); }, 20.0, 0.0002);
  if (!child.Started() || !painted) return std::nullopt;
  // What the window holds once it stands.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  StartUp result{*painted - start, child.PeakMebibytes()};
  child.End();
  return result;
}

void BM_StartUpToFirstPaint(benchmark::State& state) {
  const Screen screen;
  if (!screen.Connected() || !AllBlack(screen.Grab(screen.MiddleRow()))) {
    state.SkipWithError("needs an empty X screen with a black root: run it through scripts/bench.sh");
    return;
  }
  for (auto _ : state) {
    std::vector<double> game;
    std::vector<double> bare;
    double bare_peak = 0.0;
    // One start of each to fill the file cache, then the two taken in turns
    // so that both meet the same machine.
    for (int run = -1; run < kStartUpRuns; ++run) {
      const auto game_run = StartOnce(screen, {kGame}, GameEnvironment());
      const auto bare_run = StartOnce(screen, {kBareWindow}, {});
      if (!game_run || !bare_run) {
        state.SkipWithError("a window never reached the screen");
        return;
      }
      if (run < 0) continue;
      game.push_back(game_run->seconds);
      bare.push_back(bare_run->seconds);
      bare_peak = std::max(bare_peak, bare_run->peak_mib);
    }
    state.SetIterationTime(Median(game));
    state.counters["game_ms"] = 1000.0 * Median(game);
    state.counters["bare_window_ms"] = 1000.0 * Median(bare);
    state.counters["bare_window_peak_mib"] = bare_peak;
  }
}
BENCHMARK(BM_StartUpToFirstPaint)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

struct Share {
  double cpu_percent = 0.0;
  double peak_mib = 0.0;
};

Share Measure(ChildProcess& child) {
  const double cpu = child.CpuSeconds();
  const double start = Now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kPlaySeconds));
  const double used = child.CpuSeconds() - cpu;
  return {100.0 * used / (Now() - start), child.PeakMebibytes()};
}

// The game started from `program`, its start button pressed, left idle.
std::optional<Share> GameIdleInPlay(Screen& screen, const std::string& program, const std::string& log) {
  ChildProcess game({program}, GameEnvironment(), log);
  if (!screen.WaitFor(screen.MiddleRow(), [](const QImage& row) { return !AllBlack(row); }, 20.0)) {
    return std::nullopt;
  }
  const QRect button_place = screen.OnScreen(kStartButtonInPlay);
  const QImage before = screen.Grab(button_place);
  if (!screen.Click(kStartButtonCentre)) return std::nullopt;
  // The button comes to its place in play once the opening circle is done.
  if (!screen.WaitFor(button_place, [&](const QImage& now) { return now != before; }, 15.0)) return std::nullopt;
  if (!screen.WaitStill(screen.OnScreen(kMessagePanel), 0.5, 10.0)) return std::nullopt;
  const Share share = Measure(game);
  if (!game.Running()) return std::nullopt;
  game.End();
  return share;
}

std::optional<Share> CommandLinePlayer(const std::string& soundfont) {
  // The game's own synthesizer settings.
  const FluidSynthOptions game;
  ChildProcess player({"fluidsynth", "-n", "-i", "-q", "-a", "file", "-o", "audio.file.name=/dev/null", "-T", "raw",
                       "-z", std::to_string(game.period_size), "-r", std::to_string(static_cast<int>(game.sample_rate)),
                       "-g", std::to_string(game.gain), soundfont, kSounds + "/bgm.mid"});
  std::this_thread::sleep_for(std::chrono::duration<double>(kSynthWarmUpSeconds));
  if (!player.Running()) return std::nullopt;
  const Share share = Measure(player);
  if (!player.Running()) return std::nullopt;
  player.End();
  return share;
}

// The game alone in a folder of its own, with its cues but no music file.
fs::path SilentGameFolder() {
  const fs::path folder = fs::temp_directory_path() / ("pokorin-bench-silent-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  fs::copy_file(kGame, folder / "pokorin");
  for (int cue = 1; cue <= 5; ++cue) {
    const std::string name = "se" + std::to_string(cue) + ".wav";
    fs::copy_file(fs::path(kSounds) / name, folder / name);
  }
  return folder;
}

void BM_IdleInPlayCpu(benchmark::State& state) {
  Screen screen;
  if (!screen.Connected()) {
    state.SkipWithError("needs an X display: run it through scripts/bench.sh");
    return;
  }
  const std::string soundfont = SystemSoundFont();
  const fs::path silent = SilentGameFolder();
  const std::string log = (fs::temp_directory_path() / "pokorin-bench-game.log").string();
  fs::remove(log);
  for (auto _ : state) {
    const auto player = CommandLinePlayer(soundfont);
    const auto with_music = GameIdleInPlay(screen, kGame, log);
    const auto without_music = GameIdleInPlay(screen, (silent / "pokorin").string(), log);
    if (!player || !with_music || !without_music) {
      state.SkipWithError(("a run did not reach idle play or ended early; see " + log).c_str());
      break;
    }
    state.SetIterationTime(kPlaySeconds);
    state.counters["game_music_on_percent"] = with_music->cpu_percent;
    state.counters["game_music_off_percent"] = without_music->cpu_percent;
    state.counters["fluidsynth_percent"] = player->cpu_percent;
    state.counters["game_peak_mib"] = with_music->peak_mib;
    state.counters["game_music_off_peak_mib"] = without_music->peak_mib;
    state.counters["soundfont_mib"] = static_cast<double>(fs::file_size(soundfont)) / (1024.0 * 1024.0);
  }
  fs::remove_all(silent);
}
BENCHMARK(BM_IdleInPlayCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_StageCheckAll(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> runs;
    int status = 0;
    for (int run = 0; run < kCheckerRuns; ++run) {
      const double start = Now();
      ChildProcess checker({kStagesTool, "check"});
      status = checker.Wait();
      runs.push_back(Now() - start);
    }
    state.SetIterationTime(Median(runs));
    // The checker's verdict on the stages, which does not change its time.
    state.counters["exit_status"] = status;
  }
}
BENCHMARK(BM_StageCheckAll)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pokorin::bench

BENCHMARK_MAIN();
