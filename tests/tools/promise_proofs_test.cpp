// Each promise on a small stage where it holds and on one where it breaks,
// with the reason the report gives.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "content/stage_store.h"
#include "tests/tools/fixture_grids.h"
#include "tools/checks/promise_proofs.h"
#include "tools/search/solver.h"

namespace pokorin::tools {
namespace {

using testing::FixtureGrid;

ReportLine CheckOne(const char* stage, const std::string& promise, const SearchLimits& limits = {}) {
  const StageGrid grid = FixtureGrid(stage, "#! " + promise + "\n");
  const SearchResult solution = Search(StateFromGrid(grid), {}, limits);
  const std::vector<ReportLine> lines = ProvePromises(grid, solution, limits);
  EXPECT_EQ(lines.size(), 1u);
  return lines.empty() ? ReportLine{false, ""} : lines.front();
}

struct Case {
  const char* stage_name;
  const char* stage;
  std::string promise;
  bool holds;
  std::string reason;  // a part of the line that must be there
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.stage_name << ": " << c.promise; }

class PromiseCheck : public ::testing::TestWithParam<Case> {};

TEST_P(PromiseCheck, HoldsOrBreaksForTheRightReason) {
  const Case& c = GetParam();
  const ReportLine line = CheckOne(c.stage, c.promise);
  EXPECT_EQ(line.ok, c.holds) << line.text;
  EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
}

#define STAGE(name) #name, testing::k##name##Stage

INSTANTIATE_TEST_SUITE_P(
    Cases, PromiseCheck,
    ::testing::Values(
        // The switch under the door's pest is a trap; the one whose pest only
        // hurts once the key is back at (3, 2) is not, but it is decisive.
        Case{STAGE(Trap), "trap 6 4", true, "trap (6, 4): every step onto it leaves a dead state"},
        Case{STAGE(Trap), "trap 2 4", false,
             "trap (2, 4): stepping onto it by D from the state reached by D still clears by URURR"},
        Case{STAGE(Trap), "trap 10 8", false, "it can never be stepped onto"},
        Case{STAGE(Trap), "trap 3 2", false, "(3, 2) holds code 1 at stage start, not a switch"},
        Case{STAGE(Trap), "decisive-switch 2 4", true,
             "stepping onto it by D from the state reached by D keeps the stage live, by L from the state "
             "reached by DRRRULDDL spoils it"},
        Case{STAGE(Trap), "decisive-switch 6 4", false, "every step onto it from a live state spoils the stage"},
        Case{STAGE(Mixed), "trap 2 5", true, "every step onto it leaves a dead state"},
        Case{STAGE(Mixed), "decisive-switch 5 3", true, "keeps the stage live"},
        // Switches the clear cannot do without.
        Case{STAGE(Gate), "needs-switch 4 2", true, "no clear without stepping onto it"},
        Case{STAGE(Gate), "needs-switches", true, "no clear without stepping onto a switch"},
        Case{STAGE(Trap), "needs-switch 6 4", false, "cleared without stepping onto it by RRR"},
        Case{STAGE(Trap), "needs-switches", false, "cleared without stepping onto a switch by RRR"},
        Case{STAGE(Corridor), "needs-switches", false, "the stage has no switch"},
        // A switch that a pest wipes out was never used.
        Case{STAGE(GateOverSwitch), "needs-switch 4 4", false, "cleared without stepping onto it by RRRRRRR"},
        Case{STAGE(GateOverSwitch), "needs-switch 4 2", true, "no clear without stepping onto it"},
        Case{STAGE(Corridor), "needs-switch 2 2", false, "(2, 2) holds code 6 at stage start, not a switch"},
        // Collisions the clear cannot do without. The gate's blue switch
        // turns a block into a pest, which is no collision of two blocks.
        Case{STAGE(Corridor), "needs-block-collision", true, "no clear without a block pushed into another block"},
        Case{STAGE(Gate), "needs-block-collision", false,
             "cleared without a block pushed into another block by RRRRRRR"},
        Case{STAGE(Gate), "needs-pest-cleared", true, "no clear without a block pushed into a pest"},
        Case{STAGE(Corridor), "needs-pest-cleared", false, "cleared without a block pushed into a pest by RRRR"},
        // Blocks a clear leaves alone, and the one it leaves standing, each
        // followed by identity: the detour's block survives two cells on.
        Case{STAGE(Corridor), "unused-block 2 4", true,
             "the shortest clear that leaves it alone, RRRR (4 moves), pushes or destroys every other block"},
        Case{STAGE(CorridorAndIdleBlock), "unused-block 2 4", false, "also leaves the block from (10, 6) alone"},
        Case{STAGE(Corridor), "unused-block 3 2", false, "every clear moves it"},
        Case{STAGE(Corridor), "unused-block 5 2", false, "(5, 2) holds code 1 at stage start, not a block"},
        Case{STAGE(Corridor), "survivor-block 2 4", true, "destroys every other block and leaves it"},
        Case{STAGE(Detour), "survivor-block 3 3", true, "destroys every other block and leaves it"},
        Case{STAGE(Corridor), "survivor-block 3 2", false, "the shortest clear (4 moves) destroys it"},
        Case{STAGE(CorridorAndIdleBlock), "survivor-block 2 4", false,
             "also leaves the block from (10, 6) standing"},
        Case{STAGE(StuckKey), "survivor-block 2 2", false, "not a block"},
        // First pushes that decide.
        Case{STAGE(FirstPush), "fatal-first-push 4 3", true,
             "pushing it first by R from the state reached by R spoils the stage, by D from the state reached "
             "by RUR does not"},
        Case{STAGE(Detour), "fatal-first-push 3 3", false, "no first push of it spoils the stage"},
        Case{STAGE(SideBlock), "fatal-first-push 4 4", false, "no first push of it spoils the stage"},
        Case{STAGE(Corridor), "fatal-first-push 2 4", false, "it is never pushed from a live state"},
        // Collisions that spoil.
        Case{STAGE(Cross), "fatal-collision", true,
             "pushing a block into the pest at (4, 2) by U from the state reached by RDR spoils the stage"},
        Case{STAGE(Gate), "fatal-collision", false, "no block pushed into a pest spoils the stage"},
        Case{STAGE(Corridor), "fatal-collision", false, "no block is ever pushed into a pest from a live state"},
        // Moves that spoil.
        Case{STAGE(Trap), "fatal-move 5 4 R", true, "such steps from live states spoil the stage"},
        Case{STAGE(Trap), "fatal-move 3 2 R", false, "stepping by R from the state reached by R still clears by R"},
        Case{STAGE(Trap), "fatal-move 4 2 R", false, "stepping by R from the state reached by RR clears at once"},
        Case{STAGE(Trap), "fatal-move 2 2 U", false, "no live state lets the player make that step"},
        // Bounds on the shortest clear.
        Case{STAGE(Gate), "min-moves 7", true, "the shortest clear takes 7 moves"},
        Case{STAGE(Gate), "min-moves 8", false, "the shortest clear takes 7 moves, fewer than 8"},
        Case{STAGE(Gate), "max-moves 7", true, "the shortest clear takes 7 moves"},
        Case{STAGE(Gate), "max-moves 6", false, "the shortest clear takes 7 moves, more than 6"},
        Case{STAGE(StuckKey), "min-moves 1", false, "there is no shortest clear to measure"},
        // Needed: every clear touches it, whether by pushing it or by
        // crashing another block into it.
        Case{STAGE(Corridor), "needed-block 3 2", true, "every clear touches it"},
        Case{STAGE(Corridor), "needed-block 4 2", true, "every clear touches it"},
        Case{STAGE(Corridor), "needed-block 2 4", false, "cleared without touching it by RRRR"},
        Case{STAGE(Refill), "needed-block 5 3", true, "every clear touches it"},
        Case{STAGE(Decoy), "needed-block 4 3", false, "cleared without touching it by RRRR "},
        Case{STAGE(Decoy), "needed-block 5 2", false, "(5, 2) holds code 7 at stage start, not a block"},
        // Decoy: a first push of it from a live state spoils the stage.
        Case{STAGE(Decoy), "decoy-block 4 3", true,
             "pushing it first by U from the state reached by DDRR spoils the stage"},
        Case{STAGE(Decoy), "decoy-block 6 4", false, "no first push of it from a live state spoils the stage"},
        Case{STAGE(Decoy), "decoy-block 10 8", false, "it is never pushed from a live state"},
        Case{STAGE(Decoy), "decoy-block 3 3", false, "it is never pushed from a live state"},
        // A wall (code 25) is a decoy when crashing a block into it can spoil.
        Case{STAGE(Walls), "decoy-wall 4 3", true,
             "the first block crashed into it by R from the state reached by D spoils the stage"},
        Case{STAGE(Walls), "decoy-wall 5 2", false, "no first crash into it from a live state spoils the stage"},
        Case{STAGE(Walls), "decoy-wall 10 9", false, "no block is ever crashed into it from a live state"},
        Case{STAGE(Walls), "decoy-wall 3 3", false, "(3, 3) holds code 10, a block that can be pushed, not a wall"},
        Case{STAGE(Walls), "needed-block 3 3", true, "every clear touches it"},
        // The hint on (3, 4) is read while the block at (4, 3) can still be
        // pushed either way; its own cell is reached only by pushing it.
        Case{STAGE(Decoy), "hint-before-decision 3 4 4 3", true,
             "standing on it after DDR, the first entry into (4, 3) can still keep the stage live or spoil it"},
        Case{STAGE(Decoy), "hint-before-decision 4 3 4 3", false,
             "the player never stands on it while the first entry into (4, 3) can still go either way"},
        Case{STAGE(Decoy), "hint-before-decision 3 2 5 2", false, "no first entry into (5, 2) spoils the stage"},
        Case{STAGE(Decoy), "hint-before-decision 3 2 10 8", false,
             "the decision at (10, 8) is never made from a live state"},
        Case{STAGE(Decoy), "hint-before-decision 3 2 3 2", false,
             "(3, 2) holds code 1 at stage start, not a block, key or switch"}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name = std::string(info.param.stage_name) + "_" + info.param.promise;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// Stage 12 as the game's design fixes it: the blue switch at (2, 5) is the
// only way to the key, and stepping onto it never spoils the stage, though
// many dead states step onto it too.
TEST(PromiseCheck, OnTheFirstBlueSwitchStage) {
  BuildStageStore();
  StageGrid grid = StoredStage(12);
  for (const char* text : {"needs-switch 2 5", "decisive-switch 2 5"}) {
    grid.promises.push_back(std::get<Promise>(ParsePromise(text, 1)));
  }
  const std::vector<ReportLine> lines = ProvePromises(grid, Search(StateFromGrid(grid)), {});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].ok) << lines[0].text;
  EXPECT_NE(lines[0].text.find("no clear without stepping onto it"), std::string::npos) << lines[0].text;
  EXPECT_FALSE(lines[1].ok) << lines[1].text;
  EXPECT_NE(lines[1].text.find("every step onto it from a live state keeps the stage live"), std::string::npos)
      << lines[1].text;
}

TEST(PromiseCheck, LimitStopsReportUnknownAsFailures) {
  SearchLimits limits;
  limits.max_states = 20;
  for (const std::string promise : {"trap 2 5", "needs-switches", "fatal-collision", "unused-block 3 3"}) {
    const ReportLine line = CheckOne(testing::kMixedStage, promise, limits);
    EXPECT_FALSE(line.ok) << line.text;
    EXPECT_NE(line.text.find("unknown: the search stopped at the state limit of 20"), std::string::npos)
        << line.text;
  }
}

TEST(PromiseCheck, OneLinePerPromiseInFileOrder) {
  const StageGrid grid = FixtureGrid(testing::kGateStage, "#! max-moves 9\n#! needs-switches\n#! min-moves 8\n");
  const std::vector<ReportLine> lines = ProvePromises(grid, Search(StateFromGrid(grid)), {});
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].text, "max-moves 9: the shortest clear takes 7 moves");
  EXPECT_EQ(lines[1].text.rfind("needs-switches: ", 0), 0u);
  EXPECT_EQ(lines[2].text, "min-moves 8: the shortest clear takes 7 moves, fewer than 8");
  EXPECT_TRUE(lines[0].ok && lines[1].ok && !lines[2].ok);
}

}  // namespace
}  // namespace pokorin::tools
