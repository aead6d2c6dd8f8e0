// The hint check, which every tick of play runs: here with the player on a
// cell that has no hint, as on nearly every tick.
#include <benchmark/benchmark.h>

#include "content/hint_table.h"
#include "content/stage_store.h"
#include "core/stage_progression.h"
#include "tests/support/recording_host.h"

namespace pokorin {
namespace {

void BM_CheckHints(benchmark::State& state) {
  LoadStageData();
  BuildHintTable();
  ResetHintFlags();
  GameState game;
  game.HintsOn = kTrue;
  LoadStage(game, 1);
  testing::RecordingHost host;
  for (auto _ : state) {
    CheckHints(game, host);
    benchmark::DoNotOptimize(game);
  }
  if (!host.events.empty()) state.SkipWithError("a hint came up where none should");
}
BENCHMARK(BM_CheckHints);

}  // namespace
}  // namespace pokorin

BENCHMARK_MAIN();
