// The "#!" lines of the built-in stage files, as the build read them. The
// game has no use for them; the stage checker proves what they promise.
#pragma once

#include <vector>

#include "content/stage_text.h"

namespace pokorin {

// In the order they stand in content/stages/stageNN.txt; none for a
// number that names no stage.
std::vector<PromiseLine> BuiltInPromiseLines(int stage);

}  // namespace pokorin
