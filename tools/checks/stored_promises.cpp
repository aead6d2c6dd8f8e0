#include "tools/checks/stored_promises.h"

#include <cstdio>

#include "tools/checks/stage_grid.h"

namespace pokorin::tools {

std::string StageFileName(int stage) {
  char name[40];
  std::snprintf(name, sizeof name, "content/stages/stage%02d.txt", stage);
  return name;
}

StoredPromises StoredStagePromises(int stage) {
  StoredPromises stored;
  const ParseResult parsed = ParseStageText(std::string(StoredStageText(stage)));
  if (parsed.error) {
    stored.error = StageFileName(stage) + ": " + *parsed.error;
  } else if (parsed.stages.size() != 1 || parsed.stages[0].number != stage) {
    stored.error = StageFileName(stage) + ": holds something other than stage " + std::to_string(stage) + " alone";
  } else {
    stored.promises = parsed.stages[0].promises;
  }
  return stored;
}

}  // namespace pokorin::tools
