// The built game measured from outside, as a player's machine runs it, in the
// X server that scripts/bench.sh starts (an empty screen with a black root):
//
// - start-up to the first painted frame, beside the bare Qt window: from just
//   before the program is started to the moment the screen first shows any of
//   its window's pixels, watched on the middle row of the window's place;
// - CPU share of one core in play (after the start button's first press, the
//   opening message over, nothing pressed), with the music on, beside
//   FluidSynth's command-line player on the same tune, soundfont, sample
//   rate, gain and period, started with the game's music and measured at the
//   same moments over the same stretch of the tune, in 10 s windows for the
//   tune's whole length. Both play through FluidSynth's "file" driver into
//   /dev/null, which keeps real time: the player is given it on its command
//   line, the game through file_audio_driver.cpp;
// - the same with no music file, and with tunes no one could hear as tunes
//   (no tracks, no length, one tick, a tempo of 1 us a quarter, 1000 tracks,
//   a gibibyte), which must cost no more than no file;
// - wake-ups per second of the game's main thread in play;
// - peak memory in play, beside the bare window's and the command-line
//   player's;
// - the stage checker over all stages.
//
// POKORIN_BENCH_GAME names another build of the game to measure, for a
// figure before a change.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "audio/fluidsynth_device.h"
#include "audio/music_module.h"
#include "audio/soundfont.h"
#include "bench/desktop/child_process.h"
#include "tests/desktop/x11_display.h"

namespace pokorin::bench {
namespace {

namespace fs = std::filesystem;

const std::string kGame = [] {
  const char* other = std::getenv("POKORIN_BENCH_GAME");
  return std::string(other != nullptr && *other != '\0' ? other : POKORIN_GAME);
}();
const std::string kBareWindow = POKORIN_BARE_WINDOW;
const std::string kFileAudio = POKORIN_FILE_AUDIO;
const std::string kSounds = POKORIN_SOUNDS_DIR;
const std::string kStagesTool = POKORIN_STAGES_TOOL;

constexpr QSize kWindowSize(500, 400);
constexpr int kStartUpRuns = 21;
constexpr double kPlaySeconds = 10.0;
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
    const auto sight = display_.WaitFor(area, done, timeout, interval);
    if (!sight) return std::nullopt;
    return SecondsOf(sight->at);
  }

  // Waits until `area` has shown the same for `still` seconds.
  bool WaitStill(const QRect& area, double still, double timeout) const {
    return !display_.WaitStill(area, still, timeout).isNull();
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

// What a process used over a stretch of time.
struct Use {
  double seconds = 0.0;
  double cpu_seconds = 0.0;
  double wake_ups = 0.0;

  double CpuPercent() const { return seconds > 0.0 ? 100.0 * cpu_seconds / seconds : 0.0; }
  double WakeUpsPerSecond() const { return seconds > 0.0 ? wake_ups / seconds : 0.0; }
};

// Readings of a process at one moment, for the use between two of them.
struct Reading {
  double at = 0.0;
  std::map<long, double> threads;
  double wake_ups = 0.0;

  explicit Reading(const ChildProcess& child)
      : at(Now()), threads(child.ThreadCpuSeconds()), wake_ups(child.MainThreadWakeUps()) {}
  Use Since(const Reading& before) const {
    return {at - before.at, CpuSecondsBetween(before.threads, threads), wake_ups - before.wake_ups};
  }
};

Use Measure(const ChildProcess& child, double seconds = kPlaySeconds) {
  const Reading before(child);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  return Reading(child).Since(before);
}

// The game started from `program`, its start button pressed, the opening
// over; `on_window` runs once its window shows. Null when it never got there.
std::unique_ptr<ChildProcess> GameInPlay(Screen& screen, const std::string& program, const std::string& log,
                                         const std::function<void()>& on_window = [] {}) {
  auto game = std::make_unique<ChildProcess>(std::vector<std::string>{program}, GameEnvironment(), log);
  if (!screen.WaitFor(screen.MiddleRow(), [](const QImage& row) { return !AllBlack(row); }, 20.0, 0.001)) {
    return nullptr;
  }
  on_window();
  const QRect button_place = screen.OnScreen(kStartButtonInPlay);
  const QImage before = screen.Grab(button_place);
  if (!screen.Click(kStartButtonCentre)) return nullptr;
  // The button comes to its place in play once the opening circle is done.
  if (!screen.WaitFor(button_place, [&](const QImage& now) { return now != before; }, 15.0)) return nullptr;
  if (!screen.WaitStill(screen.OnScreen(kMessagePanel), 0.5, 10.0)) return nullptr;
  return game->Running() ? std::move(game) : nullptr;
}

// FluidSynth's command-line player on the game's tune, twice over so that it
// plays on as the game replays it, with the game's synthesizer settings.
std::unique_ptr<ChildProcess> CommandLinePlayer(const std::string& soundfont) {
  const FluidSynthOptions game;
  const std::string tune = kSounds + "/bgm.mid";
  return std::make_unique<ChildProcess>(std::vector<std::string>{
      "fluidsynth", "-n", "-i", "-q", "-a", "file", "-o", "audio.file.name=/dev/null", "-T", "raw", "-z",
      std::to_string(game.period_size), "-r", std::to_string(static_cast<int>(game.sample_rate)), "-g",
      std::to_string(game.gain), soundfont, tune, tune});
}

// The game alone in a folder of its own, with its music module and cues, and
// `tune` as its music (none when null).
class GameFolder {
 public:
  explicit GameFolder(const std::string& name, const std::function<void(const fs::path&)>& tune = nullptr)
      : folder_(fs::temp_directory_path() / ("pokorin-bench-" + name + "-" + std::to_string(getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::copy_file(kGame, folder_ / "pokorin");
    const fs::path module = fs::path(kGame).parent_path() / kMusicModuleFile;
    if (fs::exists(module)) fs::copy_file(module, folder_ / kMusicModuleFile);
    for (int cue = 1; cue <= 5; ++cue) {
      const std::string cue_name = "se" + std::to_string(cue) + ".wav";
      fs::copy_file(fs::path(kSounds) / cue_name, folder_ / cue_name);
    }
    if (tune) tune(folder_ / "bgm.mid");
  }
  ~GameFolder() { fs::remove_all(folder_); }
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  std::string Game() const { return (folder_ / "pokorin").string(); }

 private:
  fs::path folder_;
};

std::string GameLog() {
  const std::string log = (fs::temp_directory_path() / "pokorin-bench-game.log").string();
  fs::remove(log);
  return log;
}

bool HasDisplay(const Screen& screen, benchmark::State& state) {
  if (!screen.Connected()) state.SkipWithError("needs an X display: run it through scripts/bench.sh");
  return screen.Connected();
}

constexpr int kTuneWindows = 6;  // the tune's minute, in windows of kPlaySeconds

void BM_MusicInPlay(benchmark::State& state) {
  Screen screen;
  if (!HasDisplay(screen, state)) return;
  const std::string soundfont = SystemSoundFont();
  const std::string log = GameLog();
  for (auto _ : state) {
    std::unique_ptr<ChildProcess> player;
    // The player starts as the game's music does, once the window shows, so
    // both are at the same place in the tune at every reading.
    const auto game = GameInPlay(screen, kGame, log, [&] { player = CommandLinePlayer(soundfont); });
    if (!game || !player || !player->Running()) {
      state.SkipWithError(("the game did not reach play or the player did not start; see " + log).c_str());
      break;
    }
    double worst_margin = -1e9, lowest_ratio = 1e9, highest_ratio = 0.0, wake_ups = 0.0, seconds = 0.0;
    double lowest_game = 1e9, highest_game = 0.0, lowest_player = 1e9, highest_player = 0.0;
    for (int window = 1; window <= kTuneWindows; ++window) {
      const Reading game_before(*game), player_before(*player);
      std::this_thread::sleep_for(std::chrono::duration<double>(kPlaySeconds));
      const Use game_use = Reading(*game).Since(game_before);
      const Use player_use = Reading(*player).Since(player_before);
      const double g = game_use.CpuPercent(), p = player_use.CpuPercent();
      state.counters["window" + std::to_string(window) + "_game_percent"] = g;
      state.counters["window" + std::to_string(window) + "_fluidsynth_percent"] = p;
      worst_margin = std::max(worst_margin, g - (1.2 * p + 1.0));
      lowest_ratio = std::min(lowest_ratio, g / p);
      highest_ratio = std::max(highest_ratio, g / p);
      lowest_game = std::min(lowest_game, g);
      highest_game = std::max(highest_game, g);
      lowest_player = std::min(lowest_player, p);
      highest_player = std::max(highest_player, p);
      wake_ups += game_use.wake_ups;
      seconds += game_use.seconds;
    }
    if (!game->Running() || !player->Running()) {
      state.SkipWithError(("the game or the player ended early; see " + log).c_str());
      break;
    }
    state.SetIterationTime(seconds);
    state.counters["game_lowest_percent"] = lowest_game;
    state.counters["game_highest_percent"] = highest_game;
    state.counters["fluidsynth_lowest_percent"] = lowest_player;
    state.counters["fluidsynth_highest_percent"] = highest_player;
    state.counters["lowest_ratio"] = lowest_ratio;
    state.counters["highest_ratio"] = highest_ratio;
    // Above zero: some window missed game <= 1.2 x player + 1 point.
    state.counters["worst_margin_points"] = worst_margin;
    state.counters["game_wake_ups_per_second"] = wake_ups / seconds;
    state.counters["game_peak_mib"] = game->PeakMebibytes();
    state.counters["fluidsynth_peak_mib"] = player->PeakMebibytes();
    game->End();
    player->End();
  }
}
BENCHMARK(BM_MusicInPlay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

using Bytes = std::vector<std::uint8_t>;

Bytes MidiHeader(int format, int tracks) {
  return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, static_cast<std::uint8_t>(format), static_cast<std::uint8_t>(tracks >> 8),
          static_cast<std::uint8_t>(tracks), 0x01, 0xE0};  // 480 ticks a quarter
}

Bytes MidiTrack(const Bytes& events) {
  Bytes chunk = {'M', 'T', 'r', 'k', 0, 0, static_cast<std::uint8_t>(events.size() >> 8),
                 static_cast<std::uint8_t>(events.size())};
  chunk.insert(chunk.end(), events.begin(), events.end());
  return chunk;
}

const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};
const Bytes kQuarterNote = {0x00, 0x90, 72, 100, 0x83, 0x60, 0x80, 72, 0, 0x00, 0xFF, 0x2F, 0x00};

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Tunes no one could hear as tunes, each as the game's bgm.mid.
struct Degenerate {
  const char* name;
  std::function<void(const fs::path&)> write;
};

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

std::function<void(const fs::path&)> Writing(Bytes bytes) {
  return [bytes](const fs::path& path) { WriteBytes(path, bytes); };
}

const Degenerate kDegenerateTunes[] = {
    {"no_tracks", Writing(MidiHeader(1, 0))},
    {"no_length", Writing(Concat({MidiHeader(0, 1), MidiTrack(kEnd)}))},
    {"one_tick", Writing(Concat({MidiHeader(0, 1), MidiTrack({0x00, 0x90, 72, 100, 0x01, 0x80, 72, 0, 0x00, 0xFF, 0x2F, 0x00})}))},
    {"tempo_1us", Writing(Concat({MidiHeader(0, 1), MidiTrack(Concat({{0x00, 0xFF, 0x51, 0x03, 0, 0, 1}, kQuarterNote}))}))},
    {"tracks_1000",
     [](const fs::path& path) {
       Bytes bytes = Concat({MidiHeader(1, 1000), MidiTrack(kQuarterNote)});
       for (int track = 1; track < 1000; ++track) bytes = Concat({bytes, MidiTrack(kEnd)});
       WriteBytes(path, bytes);
     }},
    // A good header, then a gibibyte of nothing: sparse, so it takes no disk.
    {"gibibyte",
     [](const fs::path& path) {
       WriteBytes(path, Concat({MidiHeader(0, 1), MidiTrack(kQuarterNote)}));
       fs::resize_file(path, std::uintmax_t{1} << 30);
     }},
};

// In play with no music file, then with each tune no one could hear.
void BM_NoMusicInPlay(benchmark::State& state) {
  Screen screen;
  if (!HasDisplay(screen, state)) return;
  const std::string log = GameLog();
  for (auto _ : state) {
    const auto measure = [&](const std::string& name, const std::function<void(const fs::path&)>& tune) {
      const GameFolder folder(name, tune);
      const auto game = GameInPlay(screen, folder.Game(), log);
      if (!game) return false;
      const Use use = Measure(*game);
      if (!game->Running()) return false;
      state.counters[name + "_percent"] = use.CpuPercent();
      state.counters[name + "_wake_ups_per_second"] = use.WakeUpsPerSecond();
      if (!tune) state.counters["no_file_peak_mib"] = game->PeakMebibytes();
      game->End();
      return true;
    };
    bool reached = measure("no_file", nullptr);
    for (const Degenerate& tune : kDegenerateTunes) reached = reached && measure(tune.name, tune.write);
    if (!reached) {
      state.SkipWithError(("a run did not reach play or ended early; see " + log).c_str());
      break;
    }
    state.SetIterationTime(kPlaySeconds * (1 + std::size(kDegenerateTunes)));
  }
}
BENCHMARK(BM_NoMusicInPlay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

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
