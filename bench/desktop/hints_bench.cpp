// The hint check, which every tick of play runs: here with the player on a
// cell that has no hint, as on nearly every tick.
#include <benchmark/benchmark.h>

#include "content/hint_table.h"
#include "content/stage_store.h"
#include "core/stage_progression.h"

namespace pokorin {
namespace {

void BM_CheckHints(benchmark::State& state) {
  LoadStageData();
  BuildHintTable();
  ResetHintFlags();
  GameState game;
  game.HintsOn = kTrue;
  LoadStage(game, 1);
  bool came_up = false;
  for (auto _ : state) {
    came_up = CheckHints(game) != nullptr || came_up;
    benchmark::DoNotOptimize(game);
  }
  if (came_up) state.SkipWithError("a hint came up where none should");
}
BENCHMARK(BM_CheckHints);

}  // namespace
}  // namespace pokorin

BENCHMARK_MAIN();
