// Everything the stage checker proves about one stage.
#pragma once

#include <string>
#include <vector>

#include "tools/solver.h"
#include "tools/stage_grid.h"

namespace pokorin::tools {

struct CheckLine {
  bool ok = true;
  std::string text;
};

struct StageReport {
  int stage = 0;
  std::vector<CheckLine> lines;
  SearchResult solution;  // the shortest clear, when the stage was searched

  bool passed() const {
    for (const CheckLine& line : lines) {
      if (!line.ok) return false;
    }
    return true;
  }
};

// The rules, the profile row, the shortest clear, the hint cells, and the
// promises the stage's hints make.
StageReport CheckStage(const StageGrid& grid, const SearchLimits& limits);

}  // namespace pokorin::tools
