/*
 * Parses a built-in stage's promise lines in order, stopping at the first unreadable one and
 * naming its file, line and reason.
 */
#include "tools/checks/stored_promises.h"

#include "content/stage_promise_lines.h"

namespace pokorin::tools {

StoredPromises StoredStagePromises(int stage) {
  StoredPromises stored;
  for (const PromiseLine& line : BuiltInPromiseLines(stage)) {
    auto parsed = ParsePromise(line.text, line.line);
    if (auto* reason = std::get_if<std::string>(&parsed)) {
      // Promises already read go too, so an error never comes with a partial list.
      stored.promises.clear();
      stored.error = "content/stages/" + StageFileName(stage) + ": line " + std::to_string(line.line) + ": " + *reason;
      break;
    }
    stored.promises.push_back(std::get<Promise>(parsed));
  }
  return stored;
}

}  // namespace pokorin::tools
