// Proves the promises of a stage's file by search: trap switches, switches
// and collisions that every clear needs, blocks a clear leaves alone, moves
// that spoil the stage, and bounds on the shortest clear.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "tools/checks/needed_without_graph.h"
#include "tools/checks/stage_grid.h"
#include "tools/checks/stage_report.h"
#include "tools/search/solver.h"
#include "tools/search/state_graph.h"

namespace pokorin::tools {

// Whether some promise of the stage needs its whole graph, and, when none
// but needed blocks might, what each needed block comes to without it (one
// entry per promise, in file order; empty for the others). A needed block
// settled without the graph does not need it.
struct GraphPlan {
  bool needs_graph = false;
  std::vector<std::optional<GraphFreeVerdict>> settled;
};
GraphPlan PlanGraph(const StageGrid& grid, const SearchLimits& limits);

// One line per promise of `grid`, in the order they stand in the file.
// `solution` is the stage's shortest clear as already searched; `graph`,
// when given, the stage's whole graph, built otherwise when needed; `plan`,
// when given, what PlanGraph already settled, so it is not worked out again.
std::vector<ReportLine> ProvePromises(const StageGrid& grid, const SearchResult& solution,
                                      const SearchLimits& limits,
                                      std::shared_ptr<const StateGraph> graph = nullptr,
                                      const GraphPlan* plan = nullptr);

}  // namespace pokorin::tools
