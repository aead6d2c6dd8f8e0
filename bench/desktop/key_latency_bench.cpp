// From a key's arrival to the end of the repaint that shows its step, in the
// game itself: the real window (in the X server scripts/bench.sh starts, or on
// Qt's offscreen platform when there is none), the real platform with its 1 ms
// tick, the music playing through FluidSynth's file driver, and every key
// handled inside the music loop, as in play. The key is handed to Qt as the
// window system hands it keys, woken from its wait for events; it has arrived
// when the application first sees it, and the repaint has ended when the
// tick, the step drawn, begins the step's pause. The player walks right and
// back left on stage 1, a key at a time, each once the game is idle again.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "audio/fluidsynth_device.h"
#include "audio/music_player.h"
#include "audio/music_procedures.h"
#include "audio/sound_cues.h"
#include "game/game.h"
#include "desktop/qt_platform.h"
#include "ui/game_form.h"

namespace pokorin {
namespace {

constexpr int kStepPauseMs = 100;
constexpr int kPresses = 200;

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The game's own platform, noting when a key press reaches the application,
// when the tick then first asks for a key, and when the step's pause begins.
// There the key is let go; the pause itself is left out, as the benchmark
// waits for the game to be idle anyway.
class StepWatch final : public QtPlatform {
 public:
  void Arm(std::function<void()> at_step) {
    at_step_ = std::move(at_step);
    arrived_at_.reset();
    asked_at_.reset();
    stepped_at_.reset();
  }
  void NoteArrival() {
    if (at_step_ && !arrived_at_) arrived_at_ = Now();
  }
  std::optional<double> ArrivedAt() const { return arrived_at_; }
  std::optional<double> AskedAt() const { return asked_at_; }
  std::optional<double> SteppedAt() const { return stepped_at_; }
  // Only the music loop lets events run through DoEvents: once it does, the
  // first press has ended its intro and play has begun.
  bool InMusicLoop() const { return in_music_loop_; }
  void DoEvents(int max_wait_ms) override {
    in_music_loop_ = true;
    QtPlatform::DoEvents(max_wait_ms);
  }

  std::int16_t GetAsyncKeyState(int key) override {
    if (arrived_at_ && !asked_at_) asked_at_ = Now();
    return QtPlatform::GetAsyncKeyState(key);
  }

  void Sleep(int milliseconds) override {
    if (at_step_ && milliseconds == kStepPauseMs) {
      stepped_at_ = Now();
      std::exchange(at_step_, nullptr)();
      return;
    }
    QtPlatform::Sleep(milliseconds);
  }

 private:
  std::function<void()> at_step_;
  std::optional<double> arrived_at_;
  std::optional<double> asked_at_;
  std::optional<double> stepped_at_;
  bool in_music_loop_ = false;
};

// Tells the platform when a key press reaches the game's window, before the
// game's own key filter (installed earlier, so asked later) sees it.
class ArrivalWatch final : public QObject {
 public:
  ArrivalWatch(QWindow* window, StepWatch& platform) : window_(window), platform_(platform) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && watched == window_) platform_.NoteArrival();
    return false;
  }

 private:
  QWindow* window_;
  StepWatch& platform_;
};

class Silence final : public CuePlayer {
 public:
  void PlayCue(std::string_view) override {}
};

struct Rig {
  StepWatch platform;
  GameForm form;
  Silence cues;
  MusicSetup music;
  std::unique_ptr<Game> game;
  std::unique_ptr<ArrivalWatch> arrival;
};
Rig* rig = nullptr;

// The idle game wakes only for its next event, which may be a second away.
void RunEventsFor(double seconds) {
  QEventLoop loop;
  QTimer::singleShot(static_cast<int>(seconds * 1000.0 + 0.5), Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

void BM_KeyToBoardRepaint(benchmark::State& state) {
  QWindow* window = rig->form.windowHandle();
  GameState& game = rig->game->state();
  std::mt19937 random(1);
  // Presses come at any moment between two ticks, as a player's do: from
  // another thread, after a random wait, while the game waits for events.
  std::uniform_int_distribution<int> phase_us(0, 2000);
  std::vector<double> latencies;
  std::vector<double> tick_waits;
  std::vector<double> tick_work;
  bool right = true;
  for (auto _ : state) {
    const Qt::Key key = right ? Qt::Key_Right : Qt::Key_Left;
    const int from_x = game.PlayerX;
    rig->platform.Arm([window, key] { QTest::keyRelease(window, key); });
    const int wait_us = phase_us(random);
    std::thread press([window, key, wait_us] {
      std::this_thread::sleep_for(std::chrono::microseconds(wait_us));
      QMetaObject::invokeMethod(qApp, [window, key] { QTest::keyPress(window, key); }, Qt::QueuedConnection);
    });
    for (const double until = Now() + 1.0; !rig->platform.SteppedAt() && Now() < until;) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    press.join();
    const auto arrived = rig->platform.ArrivedAt();
    const auto asked = rig->platform.AskedAt();
    const auto stepped = rig->platform.SteppedAt();
    if (!arrived || !asked || !stepped || game.PlayerX != from_x + (right ? 1 : -1)) {
      state.SkipWithError(!arrived  ? "the key never reached the window"
                          : !asked ? "the tick never asked for a key"
                          : !stepped ? "the tick made no step"
                                     : "the step went the wrong way");
      return;
    }
    latencies.push_back(*stepped - *arrived);
    tick_waits.push_back(*asked - *arrived);
    tick_work.push_back(*stepped - *asked);
    state.SetIterationTime(latencies.back());
    right = !right;
    // The tick after a step only redraws; the one after it finds no key.
    RunEventsFor(0.005);
  }
  auto at = [](std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return 1000.0 * values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
  };
  state.counters["median_ms"] = at(latencies, 0.5);
  state.counters["p90_ms"] = at(latencies, 0.9);
  state.counters["max_ms"] = at(latencies, 1.0);
  // Where the time goes: waiting for the next tick, and the tick's own work
  // from its first look at the keys to the end of the repaint.
  state.counters["median_tick_wait_ms"] = at(tick_waits, 0.5);
  state.counters["median_tick_work_ms"] = at(tick_work, 0.5);
}
BENCHMARK(BM_KeyToBoardRepaint)->Iterations(kPresses)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pokorin

int main(int argc, char** argv) {
  using namespace pokorin;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::AddCustomContext("qt_platform", QGuiApplication::platformName().toStdString());

  Rig bench;
  rig = &bench;
  FluidSynthOptions options;
  options.drivers = {"file"};
  options.settings = {{"audio.file.name", "/dev/null"}, {"audio.file.type", "raw"}};
  bench.music = {[options] {
                   return std::make_shared<clsMIDI>(rig->platform, std::make_unique<FluidSynthDevice>(options));
                 },
                 POKORIN_SOUNDS_DIR};
  bench.game = std::make_unique<Game>(bench.form, bench.platform, bench.cues, bench.music);
  bench.game->Form_Load();
  bench.form.show();
  bench.platform.WatchKeysOf(bench.form.windowHandle(), QtPlatform::KeysFrom::kWindowEvents);
  bench.arrival = std::make_unique<ArrivalWatch>(bench.form.windowHandle(), bench.platform);
  app.installEventFilter(bench.arrival.get());
  if (!QTest::qWaitForWindowExposed(&bench.form)) return 1;

  // Runs inside the music loop, which the first press of the start button
  // enters once its circles and opening message are over (the tick's timer is
  // on before the message, whose pause drops ticks); stopping the music then
  // lets the loop, and the press, return.
  QTimer in_play;
  in_play.setInterval(10);
  QObject::connect(&in_play, &QTimer::timeout, [&in_play] {
    if (!rig->platform.InMusicLoop()) return;
    in_play.stop();
    benchmark::RunSpecifiedBenchmarks();
    StopMusic(rig->game->state(), rig->music);
  });
  in_play.start();
  bench.game->Picture4_Click();
  benchmark::Shutdown();
  return 0;
}
