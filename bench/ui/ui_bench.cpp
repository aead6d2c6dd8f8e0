// The drawing that runs between two screen updates: one wipe frame and one
// whole board. Each must stay well under a millisecond.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "content/stage_store.h"
#include "core/stage_progression.h"
#include "tests/support/virtual_platform.h"
#include "ui/board_renderer.h"
#include "ui/circle_transition.h"
#include "ui/game_form.h"

namespace pokorin {
namespace {

struct Window {
  Window() {
    LoadStageData();
    form.State.CurrentStage = 1;
    RestartStage(form.State);
    DrawBoardToBuffer(form);
  }
  testing::VirtualPlatform platform;
  GameForm form{platform};
};

void BM_CircleFrameCompose(benchmark::State& state) {
  Window window;
  window.form.back2.FillColor = kTransitionGreen;
  int radius = 280;
  for (auto _ : state) {
    ComposeCircleFrame(window.form, CellCentreX(6), CellCentreY(5), radius, Qt::white);
    radius = radius == 0 ? 280 : radius - 4;
  }
}
BENCHMARK(BM_CircleFrameCompose)->Unit(benchmark::kMicrosecond);

// Composed and painted into the window's backing store.
void BM_CircleFrameShown(benchmark::State& state) {
  Window window;
  window.form.LayoutWindow();
  window.form.show();
  window.form.back2.FillColor = kTransitionGreen;
  int radius = 280;
  for (auto _ : state) {
    ComposeCircleFrame(window.form, CellCentreX(6), CellCentreY(5), radius, Qt::white);
    window.form.Picture1->Refresh();
    radius = radius == 0 ? 280 : radius - 4;
  }
}
BENCHMARK(BM_CircleFrameShown)->Unit(benchmark::kMicrosecond);

void BM_DrawBoardToBuffer(benchmark::State& state) {
  Window window;
  for (auto _ : state) DrawBoardToBuffer(window.form);
}
BENCHMARK(BM_DrawBoardToBuffer)->Unit(benchmark::kMicrosecond);

void BM_DrawBoard(benchmark::State& state) {
  Window window;
  window.form.LayoutWindow();
  window.form.show();
  for (auto _ : state) DrawBoard(window.form);
}
BENCHMARK(BM_DrawBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pokorin

int main(int argc, char** argv) {
  // Runs anywhere: no display is needed unless one is asked for.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
