// How fast the stage checker works: the whole check of the three stages the
// design fixes, and the search's states per second on a larger stage.
#include <benchmark/benchmark.h>

#include <stdexcept>

#include "content/hint_table.h"
#include "content/stage_store.h"
#include "tools/checks/stage_grid.h"
#include "tools/checks/stage_report.h"
#include "tools/checks/stored_promises.h"
#include "tools/search/solver.h"
#include "tools/search/state_graph.h"

namespace pokorin::tools {
namespace {

void LoadStore() {
  static const bool loaded = [] {
    BuildStageStore();
    BuildHintTable();
    return true;
  }();
  (void)loaded;
}

StageGrid Parsed(const char* text) {
  ParseResult parsed = ParseStageText(text);
  if (parsed.error) throw std::runtime_error(*parsed.error);
  return parsed.stages.front();
}

// A room of 9 x 6 cells with two plain blocks, a key and three pests; its
// door is walled off, so every search visits all of its 5.3 million states.
constexpr const char* kOpenRoom = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 6 1 1 1 1 1 1 1 0 8 0
0 1 1 10 1 1 1 0 1 0 0 0
0 1 1 1 1 5 1 1 1 1 0 0
0 1 1 1 7 1 1 1 1 1 0 0
0 1 1 1 1 1 1 5 1 1 0 0
0 1 1 1 5 1 1 1 10 1 0 0
0 1 1 1 1 1 1 1 1 1 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// What `pokorin-stages check --stage 1 --stage 12 --stage 17` does.
void BM_CheckGivenStages(benchmark::State& state) {
  LoadStore();
  std::vector<StageGrid> grids;
  for (const int n : {1, 12, 17}) {
    grids.push_back(StoredStage(n));
    grids.back().promises = StoredStagePromises(n).promises;
  }
  for (auto _ : state) {
    for (const StageGrid& grid : grids) {
      const StageReport report = CheckStage(grid, {});
      if (!report.passed()) state.SkipWithError("a given stage fails its check");
      benchmark::DoNotOptimize(report.lines.data());
    }
  }
}
BENCHMARK(BM_CheckGivenStages)->Unit(benchmark::kMillisecond);

// The same three stages with promises that build the whole graph and run
// the filtered searches, as a designed stage's promises would.
void BM_CheckGivenStagesWithPromises(benchmark::State& state) {
  LoadStore();
  const std::vector<std::pair<int, std::vector<std::string>>> promises{
      {1, {"needs-pest-cleared", "fatal-first-push 6 8", "fatal-collision", "min-moves 41"}},
      {12, {"needs-switch 2 5", "needs-switches", "decisive-switch 2 5", "fatal-move 9 8 U"}},
      {17, {"needs-switches", "needs-switch 2 2", "trap 10 8", "min-moves 44"}},
  };
  std::vector<StageGrid> grids;
  for (const auto& [n, lines] : promises) {
    grids.push_back(StoredStage(n));
    for (const std::string& line : lines) grids.back().promises.push_back(std::get<Promise>(ParsePromise(line, 0)));
  }
  for (auto _ : state) {
    for (const StageGrid& grid : grids) benchmark::DoNotOptimize(CheckStage(grid, {}).lines.data());
  }
}
BENCHMARK(BM_CheckGivenStagesWithPromises)->Unit(benchmark::kMillisecond);

// The shortest-clear search, visiting every state of the open room. One
// search runs untimed first: the first search of a process also pays for
// touching its memory for the first time, later ones reuse it.
void BM_SearchStatesPerSecond(benchmark::State& state) {
  const GameState start = StateFromGrid(Parsed(kOpenRoom));
  benchmark::DoNotOptimize(Search(start).states);
  std::size_t states = 0;
  for (auto _ : state) {
    const SearchResult result = Search(start);
    if (result.outcome != SearchOutcome::kNotFound) state.SkipWithError("the open room should be searched to the end");
    states += result.states;
  }
  state.counters["states"] = static_cast<double>(states) / static_cast<double>(state.iterations());
  state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchStatesPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole graph of the open room, with its backward live/dead pass, after
// one untimed build.
void BM_GraphStatesPerSecond(benchmark::State& state) {
  const GameState start = StateFromGrid(Parsed(kOpenRoom));
  benchmark::DoNotOptimize(StateGraph(start, {}).size());
  std::size_t states = 0;
  for (auto _ : state) {
    const StateGraph graph(start, {});
    if (!graph.complete()) state.SkipWithError("the open room's graph should be complete");
    states += graph.size();
  }
  state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GraphStatesPerSecond)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pokorin::tools

BENCHMARK_MAIN();
