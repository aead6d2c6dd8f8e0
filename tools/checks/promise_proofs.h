// Proves the promises of a stage's file by search: trap switches, switches
// and collisions that every clear needs, blocks a clear leaves alone, moves
// that spoil the stage, and bounds on the shortest clear.
#pragma once

#include <memory>
#include <vector>

#include "tools/checks/stage_grid.h"
#include "tools/checks/stage_report.h"
#include "tools/search/solver.h"
#include "tools/search/state_graph.h"

namespace pokorin::tools {

// True when some promise of the stage needs its whole graph: a needed block
// that is settled without the graph does not.
bool PromisesNeedGraph(const StageGrid& grid, const SearchLimits& limits);

// One line per promise of `grid`, in the order they stand in the file.
// `solution` is the stage's shortest clear as already searched; `graph`,
// when given, the stage's whole graph, built otherwise when needed.
std::vector<ReportLine> ProvePromises(const StageGrid& grid, const SearchResult& solution,
                                      const SearchLimits& limits,
                                      std::shared_ptr<const StateGraph> graph = nullptr);

}  // namespace pokorin::tools
