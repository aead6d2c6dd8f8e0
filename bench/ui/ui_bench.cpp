// The drawing that runs between two screen updates: one wipe frame and one
// whole board. Each must stay well under a millisecond.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "content/stage_store.h"
#include "core/stage_progression.h"
#include "tests/ui/board_picture.h"
#include "ui/board_renderer.h"
#include "ui/circle_transition.h"
#include "ui/game_form.h"

namespace pokorin {
namespace {

GameState StageOne() {
  LoadStageData();
  GameState state;
  state.CurrentStage = 1;
  RestartStage(state);
  return state;
}

// The window, laid out and shown, so that every frame reaches its backing
// store.
struct Window {
  Window() {
    form.State = StageOne();
    form.LayoutWindow();
    form.show();
    DrawBoardToBuffer(form.BoardPicture(), form.State);
  }
  GameForm form;
};

void BM_CircleFrameCompose(benchmark::State& state) {
  testing::BoardPicture board;
  GameState game = StageOne();
  DrawBoardToBuffer(board.View(), game);
  board.back2.FillColor = kTransitionGreen;
  int radius = 280;
  for (auto _ : state) {
    ComposeCircleFrame(board.View(), CellCentreX(6), CellCentreY(5), radius, Qt::white);
    radius = radius == 0 ? 280 : radius - 4;
  }
}
BENCHMARK(BM_CircleFrameCompose)->Unit(benchmark::kMicrosecond);

// Composed and painted into the window's backing store.
void BM_CircleFrameShown(benchmark::State& state) {
  Window window;
  window.form.back2.FillColor = kTransitionGreen;
  int radius = 280;
  for (auto _ : state) {
    ComposeCircleFrame(window.form.BoardPicture(), CellCentreX(6), CellCentreY(5), radius, Qt::white);
    window.form.Picture1->Refresh();
    radius = radius == 0 ? 280 : radius - 4;
  }
}
BENCHMARK(BM_CircleFrameShown)->Unit(benchmark::kMicrosecond);

void BM_DrawBoardToBuffer(benchmark::State& state) {
  testing::BoardPicture board;
  GameState game = StageOne();
  for (auto _ : state) DrawBoardToBuffer(board.View(), game);
}
BENCHMARK(BM_DrawBoardToBuffer)->Unit(benchmark::kMicrosecond);

void BM_DrawBoard(benchmark::State& state) {
  Window window;
  for (auto _ : state) DrawBoard(window.form.BoardPicture(), window.form.State);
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
