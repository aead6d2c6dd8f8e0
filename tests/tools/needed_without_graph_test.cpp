// Needed blocks shown without the stage's whole graph. Frozen cells must hold
// what they started with in every state the whole graph reaches (with the
// held block left alone, in every state reached so), so that a needed block
// they show is needed indeed; the small search settles a player shut in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/stage_store.h"
#include "tests/tools/fixture_grids.h"
#include "tools/checks/block_roles.h"
#include "tools/checks/frozen_cells.h"
#include "tools/checks/needed_without_graph.h"
#include "tools/checks/promise_proofs.h"
#include "tools/search/solver.h"
#include "tools/search/state_graph.h"

namespace pokorin::tools {
namespace {

using testing::FixtureGrid;
using Outcome = GraphFreeVerdict::Outcome;

std::vector<BoardCell> BlockCells(const GameState& start) {
  std::vector<BoardCell> blocks;
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      if (IsBlock(start.Board(x, y))) blocks.push_back({x, y});
    }
  }
  return blocks;
}

// The frozen cells of `start` (with `held` left alone) against every state of
// its whole graph in `reached`: a frozen cell keeps its start code, a key
// stands only where a key may stand, and no clear is one step away when
// the doors are shut.
void ExpectFrozenCellsHold(const GameState& start, const StateGraph& graph, const std::vector<bool>& reached,
                           std::optional<BoardCell> held, const std::string& what) {
  const std::optional<FrozenCells> frozen = FindFrozenCells(start, held);
  ASSERT_TRUE(frozen) << what;
  GameState state;
  for (std::uint32_t id = 0; id < graph.size(); ++id) {
    if (!reached[id]) continue;
    graph.Decode(id, state);
    for (int x = 1; x <= kBoardColumns; ++x) {
      for (int y = 1; y <= kBoardRows; ++y) {
        if (frozen->Frozen(x, y)) {
          ASSERT_EQ(state.Board(x, y), start.Board(x, y))
              << what << ": frozen cell (" << x << ", " << y << ") changed after " << graph.PathTo(id);
        }
        if (state.Board(x, y) == Key) {
          ASSERT_TRUE(frozen->KeyMayStand(x, y))
              << what << ": a key at (" << x << ", " << y << ") after " << graph.PathTo(id);
        }
      }
    }
    if (!frozen->doors_shut) continue;
    for (int d = 0; d < 4; ++d) {
      ASSERT_NE(graph.Successor(id, d), kClearStep) << what << ": the doors are shut, yet " << graph.PathTo(id)
                                                    << " clears in one more step";
    }
  }
}

// Small stages whose whole graph can be built: the hand-made ones without
// switches and the first built-in ones.
std::vector<std::pair<std::string, GameState>> SmallStages() {
  std::vector<std::pair<std::string, GameState>> stages;
  for (const auto& [name, text] :
       {std::pair{"edge key", testing::kEdgeKeyStage}, {"corridor", testing::kCorridorStage},
        {"corridor and idle block", testing::kCorridorAndIdleBlockStage}, {"detour", testing::kDetourStage},
        {"first push", testing::kFirstPushStage}, {"side block", testing::kSideBlockStage},
        {"cross", testing::kCrossStage}, {"corner", testing::kCornerStage}, {"stuck key", testing::kStuckKeyStage},
        {"decoy", testing::kDecoyStage}, {"refill", testing::kRefillStage},
        {"shaft", testing::kShaftStage}}) {
    stages.emplace_back(name, StateFromGrid(FixtureGrid(text)));
  }
  BuildStageStore();
  for (const int number : {1, 2, 3, 5, 7, 8, 9, 10, 11}) {
    stages.emplace_back("stage " + std::to_string(number), StateFromGrid(StoredStage(number)));
  }
  return stages;
}

TEST(FrozenCells, HoldInEveryStateOfTheWholeGraph) {
  for (const auto& [name, start] : SmallStages()) {
    const StateGraph graph(start, {});
    ASSERT_TRUE(graph.complete()) << name;
    ExpectFrozenCellsHold(start, graph, std::vector<bool>(graph.size(), true), std::nullopt, name);
    for (const BoardCell block : BlockCells(start)) {
      const std::string what = name + ", holding (" + std::to_string(block.x) + ", " + std::to_string(block.y) + ")";
      ExpectFrozenCellsHold(start, graph, StatesLeavingCellAlone(graph, block.x, block.y).reached, block, what);
    }
  }
}

TEST(FrozenCells, KeepTheKeyOnTheRowTheBorderHoldsItTo) {
  const GameState start = StateFromGrid(FixtureGrid(testing::kEdgeKeyStage));
  const std::optional<FrozenCells> free = FindFrozenCells(start);
  ASSERT_TRUE(free);
  EXPECT_FALSE(free->doors_shut);
  for (int x = 2; x <= 5; ++x) EXPECT_TRUE(free->KeyMayStand(x, 2)) << x;
  for (int x = 2; x <= 6; ++x) EXPECT_FALSE(free->KeyMayStand(x, 3)) << x;
  EXPECT_TRUE(free->Frozen(1, 2));
  EXPECT_FALSE(free->Frozen(4, 2));

  // Held, the block between key and door shuts it; so does the one below it,
  // the only block that can crash into it; the block beside that does not.
  EXPECT_TRUE(FindFrozenCells(start, BoardCell{4, 2})->doors_shut);
  EXPECT_TRUE(FindFrozenCells(start, BoardCell{4, 3})->doors_shut);
  EXPECT_FALSE(FindFrozenCells(start, BoardCell{5, 3})->doors_shut);
}

TEST(FrozenCells, SayNothingWhereASwitchCanMakeTreesOrPests) {
  EXPECT_FALSE(FindFrozenCells(StateFromGrid(FixtureGrid(testing::kTrapStage))));
  EXPECT_FALSE(FindFrozenCells(StateFromGrid(FixtureGrid(testing::kGateStage)), BoardCell{5, 2}));
}

TEST(NeededWithoutGraph, ShowsRefutesOrLeavesOpen) {
  const GameState edge = StateFromGrid(FixtureGrid(testing::kEdgeKeyStage));
  SearchLimits tiny;
  tiny.max_states = 3;
  struct Case {
    BoardCell block;
    SearchLimits limits;
    Outcome outcome;
    std::string reason;
  };
  for (const Case& c : {
           // Frozen cells need no search at all.
           Case{{4, 2}, tiny, Outcome::kShown, "left alone, it keeps the key from the door for good"},
           Case{{4, 3}, tiny, Outcome::kShown, "left alone, it keeps the key from the door for good"},
           Case{{5, 3}, {}, Outcome::kRefuted, "cleared without touching it by DRRULLURRR ("},
           Case{{5, 3}, tiny, Outcome::kUnknown, ""},
           // Not a block: nothing to show.
           Case{{3, 2}, {}, Outcome::kUnknown, ""},
       }) {
    const GraphFreeVerdict verdict = NeededWithoutGraph(edge, c.block.x, c.block.y, c.limits);
    EXPECT_EQ(verdict.outcome, c.outcome) << c.block.x << ", " << c.block.y << ": " << verdict.reason;
    EXPECT_NE(verdict.reason.find(c.reason), std::string::npos) << verdict.reason;
  }
  // Held, the block at (2, 6) shuts the player in the top of the shaft,
  // which frozen cells cannot see: to them a block might still stand in
  // the shaft and crash the way open at (2, 2).
  const GameState shaft = StateFromGrid(FixtureGrid(testing::kShaftStage));
  EXPECT_FALSE(FindFrozenCells(shaft, BoardCell{2, 6})->doors_shut);
  const GraphFreeVerdict shut_in = NeededWithoutGraph(shaft, 2, 6);
  EXPECT_EQ(shut_in.outcome, Outcome::kShown) << shut_in.reason;
  EXPECT_NE(shut_in.reason.find("states reached while it is left alone hold no clear"), std::string::npos)
      << shut_in.reason;
}

// Far too small a search to build the graph, yet the needed block is shown;
// the stage then needs no graph at all.
TEST(NeededWithoutGraph, ProvesThePromiseWhereNoGraphCanBeBuilt) {
  SearchLimits tiny;
  tiny.max_states = 3;
  const StageGrid grid = FixtureGrid(testing::kEdgeKeyStage, "#! needed-block 4 2\n#! needed-block 5 3\n");
  const std::vector<ReportLine> lines = ProvePromises(grid, Search(StateFromGrid(grid), {}, tiny), tiny);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ok) << lines[0].text;
  EXPECT_FALSE(lines[1].ok) << lines[1].text;
  EXPECT_NE(lines[1].text.find("unknown: the search stopped at the state limit of 3"), std::string::npos)
      << lines[1].text;
  EXPECT_FALSE(PlanGraph(FixtureGrid(testing::kEdgeKeyStage, "#! needed-block 4 2\n"), tiny).needs_graph);
  EXPECT_TRUE(PlanGraph(grid, tiny).needs_graph);
}

}  // namespace
}  // namespace pokorin::tools
