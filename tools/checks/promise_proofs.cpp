/*
 * Turns each promise of a stage into a pass or fail line with a reason. PlanGraph decides
 * beforehand whether the stage's whole state graph is needed, settling needed blocks without it
 * where it can; ProvePromises then runs one PromiseProver over the promises in order. The prover
 * draws on a fresh restricted search, a walk over the state graph, or the shortest clear it was
 * handed. The graph is built at most once per prover and shared by the proofs that ask for it. A
 * search run here, or a graph, that stops at a limit fails the promise with an "unknown" reason.
 */
#include "tools/checks/promise_proofs.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

#include "tools/checks/block_promises.h"
#include "tools/checks/block_roles.h"
#include "tools/checks/block_tracker.h"
#include "tools/checks/needed_without_graph.h"
#include "tools/search/state_graph.h"
#include "tools/search/step.h"

namespace pokorin::tools {

namespace {

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string Stats(std::size_t states, double seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%zu states, %.2f s", states, seconds);
  return text;
}

// Callers return false along with this text, so an undecided promise counts as failed and not as
// proved.
std::string Unknown(const std::string& limit_hit, std::size_t states, double seconds) {
  return "unknown: the search stopped at the " + limit_hit + " (" + Stats(states, seconds) + ")";
}

bool IsSwitch(int code) { return code == YellowSwitch || code == BlueSwitch; }

// "the block from (2, 4)", "the blocks from (2, 4), (10, 6)"
std::string BlocksFrom(const std::vector<std::string>& cells) {
  // Callers check for an empty list first; with no cells the text would end after "the blocks from
  // ".
  std::string text = cells.size() == 1 ? "the block from " : "the blocks from ";
  for (std::size_t i = 0; i < cells.size(); ++i) text += (i > 0 ? ", " : "") + cells[i];
  return text;
}

// A step taken afresh from a state of the graph, with what it led to there.
struct GraphStep {
  std::uint32_t from;
  int d;
  GameState after;
  StepKind kind;
  // Either the id of the state reached or kClearStep; kNoChange does not get here, as ForEachStep
  // skips those steps.
  std::uint32_t to;
};

// Calls `visit` for every step that changes something from every state that
// `wanted` accepts (it sees the packed state, so it can skip most unread).
template <typename Wanted, typename Visit>
void ForEachStep(const StateGraph& graph, Wanted wanted, Visit visit) {
  GameState before;
  GraphStep step{};
  // The id of the state now held in `before`, empty until the first accepted one. DecodeFrom
  // starts from that state, so `before` must not change in between; visitors get it as const.
  std::optional<std::uint32_t> decoded;
  // States go by in id order and directions in the order of kSearchDirections, which settles what
  // "first step found" means for the visitors that keep one.
  for (std::uint32_t id = 0; id < graph.size(); ++id) {
    // Asked afresh for each state, so `wanted` may depend on what `visit` has found so far;
    // FatalCollision ends its walk early this way.
    if (!wanted(id)) continue;
    if (decoded) {
      graph.DecodeFrom(*decoded, id, before);
    } else {
      graph.Decode(id, before);
    }
    decoded = id;
    for (int d = 0; d < 4; ++d) {
      if (graph.Successor(id, d) == kNoChange) continue;
      step.from = id;
      step.d = d;
      // Only the board and the player's cell are set afresh. Whatever else a GameState holds is
      // left over from earlier steps, so visitors should not read it from `after`.
      step.after.Board = before.Board;
      step.after.PlayerX = before.PlayerX;
      step.after.PlayerY = before.PlayerY;
      // The graph knows only which state a step leads to. The step is replayed on the boards
      // because its kind has to be worked out from the states before and after it.
      const bool cleared = StepAndCheckClear(step.after, kSearchDirections[static_cast<std::size_t>(d)]);
      step.kind = ClassifyStep(before, step.after, cleared);
      step.to = graph.Successor(id, d);
      // `step` is reused for the next call, so a visitor that wants to keep it must copy it.
      visit(before, step);
    }
  }
}

// "by L from the state reached by RRU": where a step of the graph was made.
std::string StepWhere(const StateGraph& graph, const GraphStep& step) {
  const std::string path = graph.PathTo(step.from);
  return std::string("by ") + DirectionLetter(kSearchDirections[static_cast<std::size_t>(step.d)]) +
         (path.empty() ? " from the start" : " from the state reached by " + path);
}

// Call it only for a step whose `to` is live, so that there is a clear to name. kClearStep is no
// state of the graph and has no path to look up.
std::string ClearAfter(const StateGraph& graph, const GraphStep& step) {
  return step.to == kClearStep ? "clears at once" : "still clears by " + graph.PathToClear(step.to);
}

// Proves the promises of one stage, one Report call at a time. It keeps references to the grid,
// the solution and the limits, so these must outlive it, while the start state is its own copy.
// `graph` may be null, in which case the first proof that needs a graph builds it.
class PromiseProver {
 public:
  PromiseProver(const StageGrid& grid, const SearchResult& solution, const SearchLimits& limits,
                 std::shared_ptr<const StateGraph> graph)
      : grid_(grid), start_(StateFromGrid(grid)), solution_(solution), limits_(limits), graph_(std::move(graph)) {}

  // `settled`: what the promise came to without the graph, if that was
  // already worked out.
  ReportLine Report(const Promise& promise, const GraphFreeVerdict* settled) {
    // Set anew for each promise, to null as well, so that a verdict on one block is not taken for
    // the next.
    settled_ = settled;
    const std::string name = DescribePromise(promise);
    std::string reason;
    const bool ok = Prove(promise, reason);
    return {ok, name + ": " + reason};
  }

 private:
  // Each proof returns whether the promise was shown and fills `reason` on success as well as on
  // failure, since the report prints it either way.
  bool Prove(const Promise& p, std::string& reason) {
    switch (p.kind) {
      case PromiseKind::kTrap: return Trap(p, reason);
      case PromiseKind::kNeedsSwitch: return NeedsSwitch(p, reason);
      case PromiseKind::kNeedsSwitches: return NeedsSwitches(reason);
      case PromiseKind::kDecisiveSwitch: return DecisiveSwitch(p, reason);
      case PromiseKind::kNeedsBlockCollision:
        return NoClearWithout(StepKind::kBlockIntoBlock, "a block pushed into another block", reason);
      case PromiseKind::kNeedsPestCleared:
        return NoClearWithout(StepKind::kBlockIntoPest, "a block pushed into a pest", reason);
      case PromiseKind::kUnusedBlock: return UnusedBlock(p, reason);
      case PromiseKind::kSurvivorBlock: return SurvivorBlock(p, reason);
      case PromiseKind::kFatalFirstPush: return FatalFirstPush(p, reason);
      case PromiseKind::kFatalCollision: return FatalCollision(reason);
      case PromiseKind::kFatalMove: return FatalMove(p, reason);
      case PromiseKind::kMinMoves:
      case PromiseKind::kMaxMoves: return MoveBound(p, reason);
      case PromiseKind::kNeededBlock:
      case PromiseKind::kDecoyBlock:
      case PromiseKind::kDecoyWall:
      case PromiseKind::kHintBeforeDecision: return BlockPromise(p, reason);
      case PromiseKind::kUnreviewedBlocks: return UnreviewedBlocks(reason);
    }
    // All kinds of the enum return above, so only a value outside it comes here.
    reason = "not a promise the checker knows";
    return false;
  }

  // The cell must be on the board; ParsePromise checks this for promises read from text.
  int StartCode(const Promise& p) const { return grid_.at(p.x, p.y); }

  // Run before any search or graph work, so that a promise naming the wrong cell fails at once and
  // the reason tells which code stands there.
  bool NeedSwitchAt(const Promise& p, std::string& reason) const {
    if (IsSwitch(StartCode(p))) return true;
    reason = Cell(p.x, p.y) + " holds code " + std::to_string(StartCode(p)) + " at stage start, not a switch";
    return false;
  }

  bool NeedBlockAt(const Promise& p, std::string& reason) const {
    if (IsBlock(StartCode(p))) return true;
    reason = Cell(p.x, p.y) + " holds code " + std::to_string(StartCode(p)) + " at stage start, not a block";
    return false;
  }

  // The whole graph, built once for all the promises that need it.
  const StateGraph* Graph(std::string& reason) {
    // A graph that hit its limit is kept too, so later promises fail on it straight away instead
    // of building it again.
    if (!graph_) graph_ = std::make_shared<const StateGraph>(start_, limits_);
    // An incomplete graph is refused because a state that looks dead in it might still clear
    // through states it does not hold.
    if (graph_->complete()) return graph_.get();
    reason = Unknown(graph_->limit_hit(), graph_->size(), graph_->seconds());
    return nullptr;
  }

  // Reads graph_ unchecked, so call it only after Graph() has returned a graph.
  std::string GraphStats() const {
    return Stats(graph_->size(), graph_->seconds()) + ", " + std::to_string(graph_->live_count()) + " live";
  }

  // A search that never takes the steps `forbid` accepts must find no clear.
  template <typename Forbid>
  bool NoClearUnless(Forbid forbid, const std::string& without, std::string& reason) {
    SearchGoal goal;
    // The search is told what it may do, so the test is turned round: a step is allowed when
    // `forbid` does not accept it.
    goal.allow_step = [&](const GameState& before, const GameState& after) { return !forbid(before, after); };
    const SearchResult result = Search(start_, goal, limits_);
    switch (result.outcome) {
      // Running out of states without a clear is the proof. A clear that is found disproves the
      // promise, and its moves are shown as the counterexample.
      case SearchOutcome::kNotFound:
        reason = "no clear without " + without + " (" + Stats(result.states, result.seconds) + ")";
        return true;
      case SearchOutcome::kFound:
        reason = "cleared without " + without + " by " + result.moves;
        return false;
      case SearchOutcome::kUnknown: break;
    }
    reason = Unknown(result.limit_hit, result.states, result.seconds);
    return false;
  }

  // The filter sees just two states and not whether the step cleared the stage, so it passes false
  // for that, unlike ForEachStep, which knows the answer.
  bool NoClearWithout(StepKind kind, const std::string& what, std::string& reason) {
    return NoClearUnless(
        [kind](const GameState& before, const GameState& after) { return ClassifyStep(before, after, false) == kind; },
        what, reason);
  }

  bool NeedsSwitch(const Promise& p, std::string& reason) {
    if (!NeedSwitchAt(p, reason)) return false;
    return NoClearUnless(
        [&p](const GameState& before, const GameState& after) {
          // Only a switch step that ends on this very cell is barred. For needs-switch (6, 6),
          // stepping onto a switch at (3, 2) stays allowed.
          return IsSwitchStep(ClassifyStep(before, after, false)) && after.PlayerX == p.x && after.PlayerY == p.y;
        },
        "stepping onto it", reason);
  }

  bool NeedsSwitches(std::string& reason) {
    bool any = false;
    for (int x = 1; x <= kBoardColumns; ++x) {
      for (int y = 1; y <= kBoardRows; ++y) any = any || IsSwitch(grid_.at(x, y));
    }
    // Without a switch the search would bar nothing and its result would say nothing about
    // switches, so this case gets its own reason.
    if (!any) {
      reason = "the stage has no switch";
      return false;
    }
    return NoClearUnless(
        [](const GameState& before, const GameState& after) { return IsSwitchStep(ClassifyStep(before, after, false)); },
        "stepping onto a switch", reason);
  }

  // Every step onto the switch at the promise's cell, from states the graph
  // holds with the switch still there.
  template <typename Visit>
  void ForEachStepOnto(const StateGraph& graph, const Promise& p, Visit visit) {
    // Callers have made sure that this is a switch. Comparing the packed cell with it skips states
    // where the cell holds something else before they are unpacked.
    const auto code = static_cast<CellCode>(StartCode(p));
    ForEachStep(
        graph, [&](std::uint32_t id) { return graph.CellAt(id, p.x, p.y) == code; },
        [&](const GameState&, const GraphStep& step) {
          if (IsSwitchStep(step.kind) && step.after.PlayerX == p.x && step.after.PlayerY == p.y) visit(step);
        });
  }

  // Goes through all steps onto the switch, from live and dead states alike. A single one that
  // leaves the stage live disproves the trap. With 10 steps onto it, 3 of them from live states,
  // and no live state after any, the promise holds and the reason reads "3 of the 10 steps".
  bool Trap(const Promise& p, std::string& reason) {
    if (!NeedSwitchAt(p, reason)) return false;
    const StateGraph* graph = Graph(reason);
    if (!graph) return false;
    std::size_t steps = 0;
    std::size_t from_live = 0;
    std::optional<GraphStep> still_clears;
    ForEachStepOnto(*graph, p, [&](const GraphStep& step) {
      ++steps;
      if (graph->Live(step.from)) ++from_live;
      // There is no need to ask about `from` here: a state with a step to a live state can still
      // clear and so is live itself.
      if (graph->Live(step.to) && !still_clears) still_clears = step;
    });
    if (still_clears) {
      reason = "stepping onto it " + StepWhere(*graph, *still_clears) + " " + ClearAfter(*graph, *still_clears);
      return false;
    }
    // With no steps at all, "every step leaves a dead state" would hold for want of a case, so
    // this must fail before the success below. The next check does the same for steps from live
    // states.
    if (steps == 0) {
      reason = "it can never be stepped onto (" + GraphStats() + ")";
      return false;
    }
    if (from_live == 0) {
      reason = "it is only ever stepped onto from dead states, so the trap springs on no one (" + GraphStats() + ")";
      return false;
    }
    reason = "every step onto it leaves a dead state; " + std::to_string(from_live) + " of the " +
             std::to_string(steps) + " steps onto it come from live states (" + GraphStats() + ")";
    return true;
  }

  // The switch is decisive when one step onto it from a live state keeps the stage live and
  // another spoils it. One example of each is enough, so only the first of each is kept.
  bool DecisiveSwitch(const Promise& p, std::string& reason) {
    if (!NeedSwitchAt(p, reason)) return false;
    const StateGraph* graph = Graph(reason);
    if (!graph) return false;
    std::optional<GraphStep> keeps;
    std::optional<GraphStep> spoils;
    ForEachStepOnto(*graph, p, [&](const GraphStep& step) {
      // A step from a dead state leads to a dead state and would count as spoiling, though nothing
      // was left to spoil.
      if (!graph->Live(step.from)) return;
      if (graph->Live(step.to)) {
        if (!keeps) keeps = step;
      } else if (!spoils) {
        spoils = step;
      }
    });
    if (keeps && spoils) {
      reason = "stepping onto it " + StepWhere(*graph, *keeps) + " keeps the stage live, " + StepWhere(*graph, *spoils) +
               " spoils it (" + GraphStats() + ")";
      return true;
    }
    // At most one of the two is set from here on, which is what lets the reason say "every step".
    if (keeps) {
      reason = "every step onto it from a live state keeps the stage live";
    } else if (spoils) {
      reason = "every step onto it from a live state spoils the stage";
    } else {
      reason = "it is never stepped onto from a live state";
    }
    reason += " (" + GraphStats() + ")";
    return false;
  }

  // Looks for a clear that leaves this block alone, then replays it to see that the other blocks
  // are all pushed or destroyed. Only the clear that this search returns is judged; other clears
  // may treat the blocks differently.
  bool UnusedBlock(const Promise& p, std::string& reason) {
    if (!NeedBlockAt(p, reason)) return false;
    const auto code = static_cast<CellCode>(StartCode(p));
    SearchGoal goal;
    // The cell must keep its start code in each state on the way. The block cannot leave and have
    // another of the same code take its place, as the state in between is refused.
    goal.allow_state = [&](const GameState& state) { return state.Board(p.x, p.y) == code; };
    const SearchResult result = Search(start_, goal, limits_);
    if (result.outcome == SearchOutcome::kUnknown) {
      reason = Unknown(result.limit_hit, result.states, result.seconds);
      return false;
    }
    if (result.outcome == SearchOutcome::kNotFound) {
      reason = "every clear moves it (" + Stats(result.states, result.seconds) + ")";
      return false;
    }
    std::vector<std::string> untouched;
    for (const BlockFate& fate : TrackBlocks(start_, result.moves)) {
      // The promised block is untouched by the way the clear was found, so it must not count
      // against itself.
      if (fate.start_x == p.x && fate.start_y == p.y) continue;
      if (!fate.pushed && !fate.destroyed) untouched.push_back(Cell(fate.start_x, fate.start_y));
    }
    const std::string clear = "the shortest clear that leaves it alone, " + result.moves + " (" +
                              std::to_string(result.moves.size()) + " moves),";
    if (!untouched.empty()) {
      reason = clear + " also leaves " + BlocksFrom(untouched) + " alone";
      return false;
    }
    reason = clear + " pushes or destroys every other block";
    return true;
  }

  // Judges the shortest clear handed to the constructor and searches nothing itself. A block that
  // was pushed but not destroyed still counts as standing, and blocks are named by their start
  // cells.
  bool SurvivorBlock(const Promise& p, std::string& reason) {
    if (!NeedBlockAt(p, reason)) return false;
    if (solution_.outcome != SearchOutcome::kFound) {
      reason = "there is no shortest clear to look at";
      return false;
    }
    bool survives = false;
    std::vector<std::string> others;
    for (const BlockFate& fate : TrackBlocks(start_, solution_.moves)) {
      if (fate.destroyed) continue;
      if (fate.start_x == p.x && fate.start_y == p.y) {
        survives = true;
      } else {
        others.push_back(Cell(fate.start_x, fate.start_y));
      }
    }
    const std::string clear = "the shortest clear (" + std::to_string(solution_.moves.size()) + " moves)";
    if (!survives) {
      reason = clear + " destroys it";
      return false;
    }
    // The promise is about a sole survivor, so a second block left standing fails it even though
    // the promised one survives.
    if (!others.empty()) {
      reason = clear + " also leaves " + BlocksFrom(others) + " standing";
      return false;
    }
    reason = clear + " destroys every other block and leaves it";
    return true;
  }

  // Holds when the first push of the block spoils the stage in one case and not in another. If all
  // first pushes spoil it, or none does, the promise fails.
  bool FatalFirstPush(const Promise& p, std::string& reason) {
    if (!NeedBlockAt(p, reason)) return false;
    const StateGraph* graph = Graph(reason);
    if (!graph) return false;
    // The states reached without the block ever leaving its cell: the cell
    // keeps its start code all the way.
    const std::vector<bool> unmoved = StatesLeavingCellAlone(*graph, p.x, p.y).reached;
    std::optional<GraphStep> keeps;
    std::optional<GraphStep> spoils;
    // Starting only from live states where the block has not yet left its cell makes any push
    // found here a first push, and one that had something to spoil.
    ForEachStep(
        *graph, [&](std::uint32_t id) { return unmoved[id] && graph->Live(id); },
        [&](const GameState&, const GraphStep& step) {
          // The block still stands on this cell before the step, so a player who ends up there has
          // just pushed it.
          if (step.after.PlayerX != p.x || step.after.PlayerY != p.y) return;
          if (graph->Live(step.to)) {
            if (!keeps) keeps = step;
          } else if (!spoils) {
            spoils = step;
          }
        });
    const std::string stats = " (" + GraphStats() + ")";
    if (keeps && spoils) {
      reason = "pushing it first " + StepWhere(*graph, *spoils) + " spoils the stage, " + StepWhere(*graph, *keeps) +
               " does not" + stats;
      return true;
    }
    if (keeps) {
      reason = "no first push of it spoils the stage" + stats;
    } else if (spoils) {
      reason = "every first push of it spoils the stage" + stats;
    } else {
      reason = "it is never pushed from a live state" + stats;
    }
    return false;
  }

  bool FatalCollision(std::string& reason) {
    const StateGraph* graph = Graph(reason);
    if (!graph) return false;
    std::optional<GraphStep> spoils;
    std::string pest;
    std::size_t from_live = 0;
    // Once a spoiling push is found, the remaining states are skipped without being unpacked. The
    // other directions of the same state are still visited, hence the second test of `spoils` in
    // the visitor.
    ForEachStep(
        *graph, [&](std::uint32_t id) { return !spoils && graph->Live(id); },
        [&](const GameState& before, const GraphStep& step) {
          if (step.kind != StepKind::kBlockIntoPest) return;
          ++from_live;
          if (graph->Live(step.to) || spoils) return;
          spoils = step;
          // The player ends on the block's old cell and the pest is one cell further the same way.
          // A step from (2, 4) to (3, 4) gives (2 * 3 - 2, 2 * 4 - 4), that is (4, 4).
          pest = Cell(2 * step.after.PlayerX - before.PlayerX, 2 * step.after.PlayerY - before.PlayerY);
        });
    if (spoils) {
      reason = "pushing a block into the pest at " + pest + " " + StepWhere(*graph, *spoils) + " spoils the stage (" +
               GraphStats() + ")";
      return true;
    }
    reason = from_live == 0 ? "no block is ever pushed into a pest from a live state"
                            : "no block pushed into a pest spoils the stage";
    reason += " (" + GraphStats() + ")";
    return false;
  }

  // Takes each state with the player on the given cell and looks at the step in the given
  // direction. One such step that leaves the stage live disproves the promise, and at least one
  // must start from a live state.
  bool FatalMove(const Promise& p, std::string& reason) {
    const StateGraph* graph = Graph(reason);
    if (!graph) return false;
    // The graph numbers directions by their place in kSearchDirections, so the promise's direction
    // is turned into that index. One that is not in the list gives the list's size, which matches
    // no step.
    const auto wanted = static_cast<std::size_t>(
        std::find(kSearchDirections.begin(), kSearchDirections.end(), p.direction) - kSearchDirections.begin());
    std::size_t from_live = 0;
    std::optional<GraphStep> still_clears;
    ForEachStep(
        *graph, [&](std::uint32_t id) { return graph->CellAt(id, p.x, p.y) == PlayerCell; },
        [&](const GameState&, const GraphStep& step) {
          if (static_cast<std::size_t>(step.d) != wanted) return;
          if (graph->Live(step.from)) ++from_live;
          if (graph->Live(step.to) && !still_clears) still_clears = step;
        });
    if (still_clears) {
      reason = "stepping " + StepWhere(*graph, *still_clears) + " " + ClearAfter(*graph, *still_clears);
      return false;
    }
    if (from_live == 0) {
      reason = "no live state lets the player make that step (" + GraphStats() + ")";
      return false;
    }
    reason = "all " + std::to_string(from_live) + " such steps from live states spoil the stage (" + GraphStats() + ")";
    return true;
  }

  bool BlockPromise(const Promise& p, std::string& reason) {
    // A needed block is tried without the graph only while there is none. Once an earlier promise
    // has built it, or the caller gave one, the proof goes straight to the graph.
    if (p.kind == PromiseKind::kNeededBlock && !graph_) {
      if (!NeedBlockAt(p, reason)) return false;
      GraphFreeVerdict verdict = settled_ ? *settled_ : NeededWithoutGraph(start_, p.x, p.y, limits_);
      // An unknown verdict is not reported; it falls through to the graph, which is built then.
      if (verdict.outcome != GraphFreeVerdict::Outcome::kUnknown) {
        // `verdict` is a copy of its own, so moving its reason out leaves the plan's entry whole.
        reason = std::move(verdict.reason);
        return verdict.outcome == GraphFreeVerdict::Outcome::kShown;
      }
    }
    const StateGraph* graph = Graph(reason);
    return graph && blocks_.Prove(p, *graph, reason);
  }

  // Owns up to blocks no one has yet said the purpose of; the block count
  // line names them.
  bool UnreviewedBlocks(std::string& reason) {
    reason = "the stage's blocks are still to be given their promises";
    return true;
  }

  // Both bounds include the number itself. With min-moves 30, a shortest clear of 30 moves passes
  // and one of 28 fails with "fewer than 30".
  bool MoveBound(const Promise& p, std::string& reason) {
    if (solution_.outcome != SearchOutcome::kFound) {
      reason = "there is no shortest clear to measure";
      return false;
    }
    const auto length = static_cast<int>(solution_.moves.size());
    const bool at_least = p.kind == PromiseKind::kMinMoves;
    const bool ok = at_least ? length >= p.moves : length <= p.moves;
    reason = "the shortest clear takes " + std::to_string(length) + " moves" +
             (ok ? "" : at_least ? ", fewer than " + std::to_string(p.moves) : ", more than " + std::to_string(p.moves));
    return ok;
  }

  const StageGrid& grid_;
  const GameState start_;
  const SearchResult& solution_;
  const SearchLimits& limits_;
  std::shared_ptr<const StateGraph> graph_;
  // Built from start_ and limits_, and members are set up in the order they are declared, so it
  // must stay below both.
  BlockPromiseChecker blocks_{start_, limits_};
  const GraphFreeVerdict* settled_ = nullptr;
};

// Keep in step with Prove: these kinds go to the graph whatever the stage. kNeededBlock is left
// out because it may be settled without one, which PlanGraph tries by itself.
bool NeedsGraph(PromiseKind kind) {
  switch (kind) {
    case PromiseKind::kTrap:
    case PromiseKind::kDecisiveSwitch:
    case PromiseKind::kFatalFirstPush:
    case PromiseKind::kFatalCollision:
    case PromiseKind::kFatalMove:
    case PromiseKind::kDecoyBlock:
    case PromiseKind::kDecoyWall:
    case PromiseKind::kHintBeforeDecision:
      return true;
    default:
      return false;
  }
}

}  // namespace

GraphPlan PlanGraph(const StageGrid& grid, const SearchLimits& limits) {
  GraphPlan plan;
  // Sized even when nothing gets settled, as ProvePromises looks up an entry for each promise
  // without checking the size.
  plan.settled.resize(grid.promises.size());
  // Once the graph is built every needed block is proved on it, so nothing
  // is worked out without it first.
  for (const Promise& promise : grid.promises) {
    if (NeedsGraph(promise.kind)) {
      plan.needs_graph = true;
      return plan;
    }
  }
  const GameState start = StateFromGrid(grid);
  // Stops at the first block left unknown, since the graph will then be built anyway. If the
  // second of three needed blocks is unknown, the third keeps an empty entry.
  for (std::size_t i = 0; i < grid.promises.size() && !plan.needs_graph; ++i) {
    const Promise& promise = grid.promises[i];
    // A cell without a block is reported as such, graph or none.
    if (promise.kind != PromiseKind::kNeededBlock || !IsBlock(grid.at(promise.x, promise.y))) continue;
    plan.settled[i] = NeededWithoutGraph(start, promise.x, promise.y, limits);
    // Plain assignment loses nothing, because the loop goes on only while the flag is false.
    plan.needs_graph = plan.settled[i]->outcome == GraphFreeVerdict::Outcome::kUnknown;
  }
  return plan;
}

std::vector<ReportLine> ProvePromises(const StageGrid& grid, const SearchResult& solution,
                                      const SearchLimits& limits, std::shared_ptr<const StateGraph> graph,
                                      const GraphPlan* plan) {
  std::vector<ReportLine> lines;
  // One prover serves all promises, so a graph built for one of them is there for those after it.
  PromiseProver prover(grid, solution, limits, std::move(graph));
  for (std::size_t i = 0; i < grid.promises.size(); ++i) {
    // `plan` must come from the same grid, as entries are matched by position. A missing plan and
    // an empty entry both reach Report as null; otherwise it gets a pointer into the plan itself.
    const std::optional<GraphFreeVerdict>* settled = plan ? &plan->settled[i] : nullptr;
    lines.push_back(prover.Report(grid.promises[i], settled && *settled ? &**settled : nullptr));
  }
  return lines;
}

}  // namespace pokorin::tools
