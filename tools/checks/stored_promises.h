// The promises of the built-in stages, read from the stage files as the
// tools were built with them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/checks/promises.h"

namespace pokorin::tools {

// The text of content/stages/stageNN.txt at build time; empty for a number
// that names no stage.
std::string_view StoredStageText(int stage);

// "content/stages/stage07.txt"
std::string StageFileName(int stage);

struct StoredPromises {
  std::vector<Promise> promises;
  std::optional<std::string> error;  // "content/stages/stage07.txt: line 3: ..."
};

StoredPromises StoredStagePromises(int stage);

}  // namespace pokorin::tools
