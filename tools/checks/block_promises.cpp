/*
 * Proves or refutes the promises about a stage's blocks and hints against the stage's graph of
 * states, and leaves the grounds in `reason` either way. Prove picks a method by promise kind; the
 * block kinds share one table of roles, worked out on first use, while the hint kind walks the
 * graph afresh. Since that table is kept, one checker must be used with the graph of one stage.
 * BlockAccountLine needs no graph: it compares the grid's blocks with the cells named by its
 * promises.
 */
#include "tools/checks/block_promises.h"

#include <cstdio>

#include "tools/search/solver.h"
#include "tools/search/step.h"

namespace pokorin::tools {

namespace {

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string GraphStats(const StateGraph& graph) {
  char text[96];
  // Gives text such as " (1200 states, 0.35 s, 300 live)"; the leading space lets callers append
  // it directly, and snprintf cuts the text at the buffer's size instead of running past it.
  std::snprintf(text, sizeof text, " (%zu states, %.2f s, %zu live)", graph.size(), graph.seconds(),
                graph.live_count());
  return text;
}

std::string MoveWhere(const std::string& path, int d) {
  // `d` indexes kSearchDirections, so it must be 0 to 3. An empty path means the start state
  // itself.
  return std::string("by ") + DirectionLetter(kSearchDirections[static_cast<std::size_t>(d)]) +
         (path.empty() ? " from the start" : " from the state reached by " + path);
}

// A block that refuses every direction: it can never be pushed.
constexpr int kWall = int{Block} + (Down | Left | Up | Right);

bool IsDecisionCode(int code) { return IsBlock(code) || code == Key || code == YellowSwitch || code == BlueSwitch; }

// Walks back from `sources` over the steps between states in `inside`:
// every state of `inside` from which some source can be reached.
std::vector<bool> CanReach(const std::vector<std::vector<std::uint32_t>>& into, std::vector<std::uint32_t> sources) {
  std::vector<bool> reached(into.size(), false);
  for (const std::uint32_t id : sources) reached[id] = true;
  // `sources` is a private copy that doubles as the queue. It grows inside the loop, so it is
  // walked by index: push_back may move its storage. A state listed twice at the outset is merely
  // expanded twice.
  for (std::size_t head = 0; head < sources.size(); ++head) {
    for (const std::uint32_t from : into[sources[head]]) {
      if (reached[from]) continue;
      reached[from] = true;
      sources.push_back(from);
    }
  }
  return reached;
}

// While the decision cell still holds what it started with (the `open`
// states), the steps between open states, grouped by where they lead, and
// the live open states from which entering the cell keeps the stage live
// or spoils it.
struct DecisionSteps {
  std::vector<std::vector<std::uint32_t>> into;
  // One state can be in both lists, or twice in one, when it can enter the cell from where the
  // player stands with different results.
  std::vector<std::uint32_t> keeping;
  std::vector<std::uint32_t> spoiling;
};

DecisionSteps FindDecisionSteps(const StateGraph& graph, const UntouchedStates& open, int dx, int dy) {
  DecisionSteps steps;
  steps.into.resize(graph.size());
  for (std::uint32_t id = 0; id < graph.size(); ++id) {
    if (!open.reached[id]) continue;
    for (int d = 0; d < 4; ++d) {
      const std::uint32_t to = graph.Successor(id, d);
      if (to == kNoChange) continue;
      // A successor can also be a marker such as a clear, which is no stored state, so the size is
      // checked before `reached` is indexed.
      if (to < graph.size() && open.reached[to]) {
        steps.into[to].push_back(id);
        continue;
      }
      // A step out of the open states that enters the decision cell decides.
      const auto direction = kSearchDirections[static_cast<std::size_t>(d)];
      // The cell the player must stand on to enter by this step: for a decision at (5, 3) and a
      // step of (1, 0) it is (4, 3). Steps that change the decision cell in another way, without
      // the player walking into it, are passed over.
      const int px = dx - StepX(direction);
      const int py = dy - StepY(direction);
      // The cell before an edge cell can lie off the board, so visibility is tested before the
      // cell is read. States that are already lost are dropped, as no decision made there matters.
      if (!Board::IsVisible(px, py) || graph.CellAt(id, px, py) != PlayerCell || !graph.Live(id)) continue;
      (graph.Live(to) ? steps.keeping : steps.spoiling).push_back(id);
    }
  }
  return steps;
}

}  // namespace

// Wider than what Prove handles: unused-block and survivor-block count as saying what a block is
// for, yet Prove answers them with "not a block promise".
bool IsBlockRolePromise(PromiseKind kind) {
  return kind == PromiseKind::kNeededBlock || kind == PromiseKind::kDecoyBlock || kind == PromiseKind::kDecoyWall ||
         kind == PromiseKind::kUnusedBlock || kind == PromiseKind::kSurvivorBlock;
}

bool BlockPromiseChecker::Prove(const Promise& promise, const StateGraph& graph, std::string& reason) {
  switch (promise.kind) {
    case PromiseKind::kNeededBlock: return Needed(promise, graph, reason);
    case PromiseKind::kDecoyBlock: return Decoy(promise, graph, reason);
    case PromiseKind::kDecoyWall: return DecoyWall(promise, graph, reason);
    case PromiseKind::kHintBeforeDecision: return HintBeforeDecision(promise, graph, reason);
    default: break;
  }
  reason = "not a block promise";
  return false;
}

const BlockRole* BlockPromiseChecker::RoleAt(const StateGraph& graph, const Promise& p, std::string& reason) {
  // Later calls reuse this table whatever graph they pass. The pointers returned below point into
  // it, so it must not be rebuilt while one is in use.
  if (!roles_) roles_ = FindBlockRoles(graph);
  for (const BlockRole& role : *roles_) {
    if (role.x == p.x && role.y == p.y) return &role;
  }
  reason = Cell(p.x, p.y) + " holds code " + std::to_string(graph.CellAt(0, p.x, p.y)) +
           " at stage start, not a block";
  return nullptr;
}

bool BlockPromiseChecker::Needed(const Promise& p, const StateGraph& graph, std::string& reason) {
  const BlockRole* role = RoleAt(graph, p, reason);
  if (!role) return false;
  // Filled when some way to a clear leaves the block in place in the states along it. Unfilled, it
  // proves the promise without a further search.
  if (!role->clear_without_it) {
    reason = "every clear touches it" + GraphStats(graph);
    return true;
  }
  // The graph knows that such a clear exists; a search that keeps the block
  // where it stands finds the shortest one to show.
  const CellCode code = start_.Board(p.x, p.y);
  SearchGoal goal;
  goal.allow_state = [&](const GameState& state) { return state.Board(p.x, p.y) == code; };
  const SearchResult clear = Search(start_, goal, limits_);
  // The promise has already failed on the graph's evidence. If the search stops at its limits
  // without a clear, only the example moves are left out.
  reason = "cleared without touching it" +
           (clear.outcome == SearchOutcome::kFound ? " by " + clear.moves : std::string()) + GraphStats(graph);
  return false;
}

bool BlockPromiseChecker::Decoy(const Promise& p, const StateGraph& graph, std::string& reason) {
  const BlockRole* role = RoleAt(graph, p, reason);
  if (!role) return false;
  // One first push from a live state into a lost one is enough. The count is of graph steps, so a
  // push possible from 3 live states counts as 3.
  if (role->spoiling_push) {
    const GraphMove& push = *role->spoiling_push;
    reason = "pushing it first " + MoveWhere(graph.PathTo(push.from), push.d) + " spoils the stage; " +
             std::to_string(role->pushes_from_live) + " first pushes of it from live states" + GraphStats(graph);
    return true;
  }
  reason = role->pushes_from_live == 0 ? "it is never pushed from a live state"
                                       : "no first push of it from a live state spoils the stage";
  reason += GraphStats(graph);
  return false;
}

bool BlockPromiseChecker::DecoyWall(const Promise& p, const StateGraph& graph, std::string& reason) {
  const BlockRole* role = RoleAt(graph, p, reason);
  if (!role) return false;
  // A block that may be pushed must earn its place as a decoy-block: a wall
  // is the one block whose only decoy is what crashes into it.
  if (graph.CellAt(0, p.x, p.y) != kWall) {
    reason = Cell(p.x, p.y) + " holds code " + std::to_string(graph.CellAt(0, p.x, p.y)) +
             ", a block that can be pushed, not a wall (code 25)";
    return false;
  }
  // Works as for a decoy block, but the step is one that drives another block into the wall while
  // the wall is still untouched.
  if (role->spoiling_crash) {
    const GraphMove& crash = *role->spoiling_crash;
    reason = "the first block crashed into it " + MoveWhere(graph.PathTo(crash.from), crash.d) +
             " spoils the stage; " + std::to_string(role->crashes_from_live) + " first crashes into it from live states" +
             GraphStats(graph);
    return true;
  }
  reason = role->crashes_from_live == 0 ? "no block is ever crashed into it from a live state"
                                        : "no first crash into it from a live state spoils the stage";
  reason += GraphStats(graph);
  return false;
}

bool BlockPromiseChecker::HintBeforeDecision(const Promise& p, const StateGraph& graph, std::string& reason) const {
  const int dx = p.decision_x;
  const int dy = p.decision_y;
  const int code = graph.CellAt(0, dx, dy);
  if (!IsDecisionCode(code)) {
    reason = Cell(dx, dy) + " holds code " + std::to_string(code) + " at stage start, not a block, key or switch";
    return false;
  }
  // These states are reached with the decision cell holding its start code all the way, so the
  // decision is still ahead in each of them.
  const UntouchedStates open = StatesLeavingCellAlone(graph, dx, dy);
  const DecisionSteps steps = FindDecisionSteps(graph, open, dx, dy);
  const std::vector<std::uint32_t>& good = steps.keeping;
  const std::vector<std::uint32_t>& fatal = steps.spoiling;
  const std::string stats = GraphStats(graph);
  // Without both outcomes there is no choice to warn about, so the promise fails before any walk
  // back.
  if (good.empty() || fatal.empty()) {
    reason = good.empty() && fatal.empty() ? "the decision at " + Cell(dx, dy) + " is never made from a live state"
             : good.empty()               ? "every first entry into " + Cell(dx, dy) + " spoils the stage"
                                          : "no first entry into " + Cell(dx, dy) + " spoils the stage";
    reason += stats;
    return false;
  }
  const std::vector<bool> can_keep = CanReach(steps.into, good);
  const std::vector<bool> can_spoil = CanReach(steps.into, fatal);
  for (std::uint32_t id = 0; id < graph.size(); ++id) {
    // If states 0, 4 and 7 can still keep the stage live and 4 and 9 can still spoil it, only 4
    // qualifies, and the player must be standing on the hint there.
    if (!can_keep[id] || !can_spoil[id] || graph.CellAt(id, p.x, p.y) != PlayerCell) continue;
    // Both walks back follow steps between open states, so `id` is one of them and has a recorded
    // path.
    const std::string path = open.PathTo(id);
    reason = "standing on it " + (path.empty() ? std::string("at the start") : "after " + path) +
             ", the first entry into " + Cell(dx, dy) + " can still keep the stage live or spoil it" + stats;
    return true;
  }
  reason = "the player never stands on it while the first entry into " + Cell(dx, dy) +
           " can still go either way" + stats;
  return false;
}

std::optional<ReportLine> BlockAccountLine(const StageGrid& grid) {
  std::vector<std::string> missing;
  int blocks = 0;
  // Columns form the outer loop, so missing blocks are listed column by column: (1, 5) comes
  // before (2, 1).
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!IsBlock(grid.at(x, y))) continue;
      ++blocks;
      bool carried = false;
      for (const Promise& promise : grid.promises) {
        // A promise of another kind on the same cell does not count.
        carried = carried || (IsBlockRolePromise(promise.kind) && promise.x == x && promise.y == y);
      }
      if (!carried) missing.push_back(Cell(x, y));
    }
  }
  if (blocks == 0) return std::nullopt;
  if (missing.empty()) return ReportLine{true, "blocks: every block carries a promise of what it is for"};
  bool unreviewed = false;
  for (const Promise& promise : grid.promises) unreviewed = unreviewed || promise.kind == PromiseKind::kUnreviewedBlocks;
  // Two missing blocks give "blocks: no promise says what the blocks from (2, 3), (4, 1) are for";
  // a single one gives "the block from (2, 3) is for".
  std::string text = "blocks: no promise says what the block";
  text += missing.size() == 1 ? " from " : "s from ";
  for (std::size_t i = 0; i < missing.size(); ++i) text += (i > 0 ? ", " : "") + missing[i];
  text += missing.size() == 1 ? " is for" : " are for";
  // An unreviewed-blocks promise turns the failure into a pass, but the line still names the
  // blocks.
  if (unreviewed) return ReportLine{true, text + ", and the stage owns up to it (unreviewed-blocks)"};
  return ReportLine{false, text + " (needed-block, decoy-block, decoy-wall, unused-block or survivor-block)"};
}

}  // namespace pokorin::tools
