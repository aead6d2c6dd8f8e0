#include "tools/stage_expectations.h"

namespace pokorin::tools {

std::vector<CheckLine> CheckStageExpectations(const StageGrid&, const SearchLimits&) { return {}; }

}  // namespace pokorin::tools
