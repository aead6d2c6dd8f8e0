// The promises of the built-in stages, from the "#!" lines the build read
// out of content/stages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/checks/promises.h"

namespace pokorin::tools {

struct StoredPromises {
  std::vector<Promise> promises;
  std::optional<std::string> error;  // "content/stages/stage07.txt: line 3: ..."
};

StoredPromises StoredStagePromises(int stage);

}  // namespace pokorin::tools
