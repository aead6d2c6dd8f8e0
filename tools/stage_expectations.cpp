/*
 * Turns each promise of a stage into a failed report line holding its description, in the order of
 * grid.promises.
 */
#include "tools/stage_expectations.h"

namespace pokorin::tools {

std::vector<CheckLine> CheckStageExpectations(const StageGrid& grid, const SearchLimits&) {
  std::vector<CheckLine> lines;
  for (const Promise& promise : grid.promises) {
    lines.push_back({false, DescribePromise(promise) + ": not proven yet, the checker cannot test it"});
  }
  return lines;
}

}  // namespace pokorin::tools
