// Proves the promises of a stage's file by search: trap switches, switches
// and collisions that every clear needs, blocks a clear leaves alone, moves
// that spoil the stage, and bounds on the shortest clear.
#pragma once

#include <vector>

#include "tools/solver.h"
#include "tools/stage_checks.h"
#include "tools/stage_grid.h"

namespace pokorin::tools {

// One line per promise of `grid`, in the order they stand in the file.
// `solution` is the stage's shortest clear as already searched.
std::vector<CheckLine> CheckStageExpectations(const StageGrid& grid, const SearchResult& solution,
                                              const SearchLimits& limits);

}  // namespace pokorin::tools
