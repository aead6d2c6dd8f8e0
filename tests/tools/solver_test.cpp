// The shortest-clear search: optimal lengths, proofs that nothing clears,
// honest "unknown" at a limit, and the step filters the promises rely on.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/fixture_grids.h"
#include "tools/search/solver.h"
#include "tools/search/step.h"

namespace pokorin::tools {
namespace {

using testing::FixtureGrid;

// True when some sequence of exactly `length` moves from `state` clears at
// its last move (trying all of them, with no search structure at all).
bool SomeSequenceClears(const GameState& state, int length) {
  if (length == 0) return false;
  for (const std::int16_t direction : kSearchDirections) {
    GameState next = state;
    if (StepAndCheckClear(next, direction)) {
      if (length == 1) return true;
      continue;
    }
    if (next.PlayerX == state.PlayerX && next.PlayerY == state.PlayerY) continue;
    if (SomeSequenceClears(next, length - 1)) return true;
  }
  return false;
}

struct Shortest {
  const char* name;
  const char* stage;
  std::size_t length;
};

TEST(Search, FindsTheShortestClear) {
  const Shortest cases[] = {
      {"trap", testing::kTrapStage, 3},       {"gate", testing::kGateStage, 7},
      {"corridor", testing::kCorridorStage, 4}, {"detour", testing::kDetourStage, 4},
      {"first push", testing::kFirstPushStage, 6}, {"corner", testing::kCornerStage, 6},
      {"mixed", testing::kMixedStage, 7},       {"side block", testing::kSideBlockStage, 5},
  };
  for (const Shortest& c : cases) {
    const GameState start = StateFromGrid(FixtureGrid(c.stage));
    const SearchResult result = Search(start);
    ASSERT_EQ(result.outcome, SearchOutcome::kFound) << c.name;
    EXPECT_EQ(result.moves.size(), c.length) << c.name << ": " << result.moves;
    GameState played = start;
    EXPECT_EQ(PlayMoves(played, result.moves), static_cast<int>(c.length)) << c.name;
    for (int shorter = 1; shorter < static_cast<int>(c.length); ++shorter) {
      EXPECT_FALSE(SomeSequenceClears(start, shorter)) << c.name << " clears in " << shorter;
    }
  }
}

TEST(Search, ProvesThatNothingClears) {
  const SearchResult result = Search(StateFromGrid(FixtureGrid(testing::kStuckKeyStage)));
  EXPECT_EQ(result.outcome, SearchOutcome::kNotFound);
  EXPECT_TRUE(result.moves.empty());
  // The player walks its six cells; the key never moves.
  EXPECT_EQ(result.states, 6u);
}

TEST(Search, StopsAtTheStateLimitAsUnknown) {
  SearchLimits limits;
  limits.max_states = 5;
  const SearchResult result = Search(StateFromGrid(FixtureGrid(testing::kMixedStage)), {}, limits);
  EXPECT_EQ(result.outcome, SearchOutcome::kUnknown);
  EXPECT_EQ(result.limit_hit, "state limit of 5");
  EXPECT_EQ(result.states, 5u);
}

TEST(Search, ReachesACellToStandOn) {
  SearchGoal goal;
  goal.stand_on = true;
  goal.x = 6;
  goal.y = 4;  // the trap switch, four columns right and two rows down
  const SearchResult result = Search(StateFromGrid(FixtureGrid(testing::kTrapStage)), goal);
  ASSERT_EQ(result.outcome, SearchOutcome::kFound);
  EXPECT_EQ(result.moves.size(), 6u) << result.moves;
}

TEST(Search, NeverTakesAStepTheFilterRefuses) {
  // Refusing the push of a block into another block leaves the corridor
  // without a clear; refusing only pushes into pests changes nothing there.
  const GameState corridor = StateFromGrid(FixtureGrid(testing::kCorridorStage));
  SearchGoal no_collision;
  no_collision.allow_step = [](const GameState& before, const GameState& after) {
    return ClassifyStep(before, after, false) != StepKind::kBlockIntoBlock;
  };
  EXPECT_EQ(Search(corridor, no_collision).outcome, SearchOutcome::kNotFound);
  SearchGoal no_pest;
  no_pest.allow_step = [](const GameState& before, const GameState& after) {
    return ClassifyStep(before, after, false) != StepKind::kBlockIntoPest;
  };
  EXPECT_EQ(Search(corridor, no_pest).moves, "RRRR");
}

struct Classified {
  const char* stage;
  std::string moves_before;
  char move;
  StepKind kind;
};

TEST(ClassifyStep, TellsEveryKindOfStepFromTheBoards) {
  const Classified cases[] = {
      {testing::kTrapStage, "", 'R', StepKind::kWalk},
      {testing::kTrapStage, "", 'U', StepKind::kNone},
      {testing::kTrapStage, "R", 'R', StepKind::kPushKey},
      {testing::kTrapStage, "RR", 'R', StepKind::kClear},
      {testing::kTrapStage, "D", 'D', StepKind::kBlueSwitch},
      {testing::kGateStage, "RR", 'R', StepKind::kBlockIntoPest},
      {testing::kCorridorStage, "", 'R', StepKind::kBlockIntoBlock},
      {testing::kDetourStage, "", 'R', StepKind::kPushBlock},
      {testing::kMixedStage, "DD", 'D', StepKind::kYellowSwitch},
  };
  for (const Classified& c : cases) {
    GameState before = StateFromGrid(FixtureGrid(c.stage));
    PlayMoves(before, c.moves_before);
    GameState after = before;
    const bool cleared = StepAndCheckClear(after, LetterDirection(c.move));
    EXPECT_EQ(ClassifyStep(before, after, cleared), c.kind) << c.moves_before << " then " << c.move;
  }
}

}  // namespace
}  // namespace pokorin::tools
