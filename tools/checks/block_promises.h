// The promises that say what each block of a stage is for (needed, decoy),
// the promise that a hint is read before the decision it warns about,
// and the rule that no block of a stage goes without such a promise.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/checks/block_roles.h"
#include "tools/checks/stage_report.h"
#include "tools/checks/stage_grid.h"
#include "tools/search/state_graph.h"

namespace pokorin::tools {

// True for the promises that say what a block is there for: needed-block,
// decoy-block, unused-block, survivor-block.
bool IsBlockRolePromise(PromiseKind kind);

// Proves needed-block, decoy-block and hint-before-decision on
// the stage's complete graph; the block roles are worked out once, on first
// use, for all the promises of the stage.
class BlockPromiseChecker {
 public:
  BlockPromiseChecker(const GameState& start, const SearchLimits& limits) : start_(start), limits_(limits) {}

  // True when the promise holds; `reason` says why or why not.
  bool Prove(const Promise& promise, const StateGraph& graph, std::string& reason);

 private:
  const BlockRole* RoleAt(const StateGraph& graph, const Promise& p, std::string& reason);
  bool Needed(const Promise& p, const StateGraph& graph, std::string& reason);
  bool Decoy(const Promise& p, const StateGraph& graph, std::string& reason);
  bool DecoyWall(const Promise& p, const StateGraph& graph, std::string& reason);
  bool HintBeforeDecision(const Promise& p, const StateGraph& graph, std::string& reason) const;

  const GameState& start_;
  const SearchLimits& limits_;
  std::optional<std::vector<BlockRole>> roles_;
};

// "blocks: ...", failing when some block of the grid carries no promise of
// what it is for, unless the stage owns up to it with unreviewed-blocks;
// none for a stage without blocks.
std::optional<ReportLine> BlockAccountLine(const StageGrid& grid);

}  // namespace pokorin::tools
