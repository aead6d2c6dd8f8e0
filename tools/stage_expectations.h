// What the hints of a stage promise about it, checked by search: trap
// switches, blocks a solution leaves alone, switches that clearing needs.
#pragma once

#include <vector>

#include "tools/solver.h"
#include "tools/stage_checks.h"
#include "tools/stage_grid.h"

namespace pokorin::tools {

std::vector<CheckLine> CheckStageExpectations(const StageGrid& grid, const SearchLimits& limits);

}  // namespace pokorin::tools
