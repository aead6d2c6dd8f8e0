/*
 * Builds the report of one stage by running the checks in order and gathering their results as
 * lines, each marked as passed or failed. Broken rules end the report before any search, while
 * profile differences do not. After that the shortest clear, the hint cells and the promises are
 * worked out, sharing one state graph when the promises call for it. An answer that a search limit
 * leaves open counts as a failure in the clear and hint lines.
 */
#include "tools/checks/stage_report.h"

#include <cstdio>
#include <memory>

#include "content/hint_table.h"
#include "tools/checks/block_promises.h"
#include "tools/checks/promise_proofs.h"
#include "tools/checks/stage_profile.h"
#include "tools/search/state_graph.h"

namespace pokorin::tools {

namespace {

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

std::string Stats(const SearchResult& result) {
  // The buffer is bounded by snprintf, which cuts a longer text short and still ends it with a
  // null.
  char text[64];
  std::snprintf(text, sizeof text, "%zu states, %.2f s", result.states, result.seconds);
  return text;
}

// Only a clear that was found passes. A search stopped by a limit fails as well, but its text
// names the limit, so it can be told from a stage proved impossible.
ReportLine ClearLine(const SearchResult& result) {
  switch (result.outcome) {
    case SearchOutcome::kFound:
      return {true, "cleared in " + std::to_string(result.moves.size()) + " moves: " + result.moves +
                        " (" + Stats(result) + ")"};
    case SearchOutcome::kNotFound:
      return {false, "cannot be cleared (" + Stats(result) + ")"};
    case SearchOutcome::kUnknown:
      break;
  }
  return {false, "unknown whether it can be cleared: search stopped at the " + result.limit_hit +
                     " (" + Stats(result) + ")"};
}

// What a graph lookup and a search can both answer; limit_hit is filled only from a search.
struct Reached {
  SearchOutcome outcome = SearchOutcome::kUnknown;
  std::size_t moves = 0;
  std::string limit_hit;
};

// The fewest moves to stand on a cell, from the graph when there is one.
Reached Reach(const GameState& start, int x, int y, const StateGraph* graph, const SearchLimits& limits) {
  // Only a complete graph can prove that a cell is out of reach, so a partial or absent one leads
  // to a search of its own, given the same limits for each cell.
  if (graph && graph->complete()) {
    const std::optional<std::size_t> moves = graph->MovesToStandOn(x, y);
    return {moves ? SearchOutcome::kFound : SearchOutcome::kNotFound, moves.value_or(0), ""};
  }
  SearchGoal goal;
  goal.stand_on = true;
  goal.x = x;
  goal.y = y;
  const SearchResult result = Search(start, goal, limits);
  return {result.outcome, result.moves.size(), result.limit_hit};
}

// Adds one line for each hint of this stage and none for the others.
void CheckHintCells(const StageGrid& grid, const SearchLimits& limits, const StateGraph* graph, StageReport& report) {
  const GameState start = StateFromGrid(grid);
  for (int i = 0; i < kHintCount; ++i) {
    const HintEntry& hint = HintTable[static_cast<std::size_t>(i)];
    if (hint.stage != grid.number) continue;
    const std::string where = "hint " + std::to_string(i) + " at " + Cell(hint.x, hint.y);
    const int expected = HintStartCell(i);
    const int actual = grid.at(hint.x, hint.y);
    // A hint whose cell holds the wrong code gets only this line; whether it can be reached is not
    // worked out.
    if (actual != expected) {
      report.lines.push_back({false, where + " holds code " + std::to_string(actual) +
                                         " at stage start, not " + std::to_string(expected)});
      continue;
    }
    const Reached reach = Reach(start, hint.x, hint.y, graph, limits);
    if (reach.outcome == SearchOutcome::kFound) {
      report.lines.push_back({true, where + " holds code " + std::to_string(actual) +
                                        " and is reached in " + std::to_string(reach.moves) +
                                        " moves"});
    } else if (reach.outcome == SearchOutcome::kNotFound) {
      report.lines.push_back({false, where + " can never be stood on before the clear"});
    } else {
      report.lines.push_back({false, where + ": unknown whether it can be reached (" +
                                         reach.limit_hit + ")"});
    }
  }
}

}  // namespace

// Returns early with the solution still at its default when a rule is broken. Otherwise the clear
// comes before the promises, because their proofs take it as input.
StageReport CheckStage(const StageGrid& grid, const SearchLimits& limits) {
  StageReport report;
  report.stage = grid.number;
  const auto rule_failures = CheckStageRules(grid);
  for (const std::string& failure : rule_failures) report.lines.push_back({false, "rules: " + failure});
  for (const std::string& failure : CheckStageProfile(grid)) {
    report.lines.push_back({false, "profile: " + failure});
  }
  if (!rule_failures.empty()) return report;  // no single player to search from

  // When the promises need the whole graph, the shortest clear is read from
  // it rather than searched for a second time.
  std::shared_ptr<const StateGraph> graph;
  const GraphPlan plan = PlanGraph(grid, limits);
  if (plan.needs_graph) graph = std::make_shared<const StateGraph>(StateFromGrid(grid), limits);
  // A graph that is not complete is not relied on for the shortest clear; a separate search runs
  // instead, and its outcome may still be unknown.
  report.solution = graph && graph->complete() ? graph->ShortestClear() : Search(StateFromGrid(grid), {}, limits);
  report.lines.push_back(ClearLine(report.solution));
  CheckHintCells(grid, limits, graph.get(), report);
  for (ReportLine& line : ProvePromises(grid, report.solution, limits, graph, &plan)) {
    report.lines.push_back(std::move(line));
  }
  // Adds a line only when there is something to say about the stage's blocks.
  if (auto blocks = BlockAccountLine(grid)) report.lines.push_back(std::move(*blocks));
  return report;
}

}  // namespace pokorin::tools
