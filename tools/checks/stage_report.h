// Everything the stage checker proves about one stage.
#pragma once

#include <string>
#include <vector>

#include "tools/checks/stage_grid.h"
#include "tools/search/solver.h"

namespace pokorin::tools {

struct ReportLine {
  bool ok = true;
  std::string text;
};

struct StageReport {
  int stage = 0;
  std::vector<ReportLine> lines;
  SearchResult solution;  // the shortest clear, when the stage was searched

  bool passed() const {
    for (const ReportLine& line : lines) {
      if (!line.ok) return false;
    }
    return true;
  }
};

// The rules, the profile row, the shortest clear, the hint cells, and the
// promises the stage's hints make.
StageReport CheckStage(const StageGrid& grid, const SearchLimits& limits);

}  // namespace pokorin::tools
