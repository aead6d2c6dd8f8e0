// The packed exploration against a plain one: the same states, the same
// live ones, whatever the switches and turning blocks do to the board.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "content/stage_store.h"
#include "tests/tools/fixture_grids.h"
#include "tools/search/solver.h"
#include "tools/search/state_codec.h"
#include "tools/search/state_graph.h"
#include "tools/search/step.h"

namespace pokorin::tools {
namespace {

using testing::FixtureGrid;
using Visible = std::array<std::uint8_t, kBoardColumns * kBoardRows>;

Visible VisibleCells(const GameState& state) {
  Visible cells{};
  for (int y = 1; y <= kBoardRows; ++y) {
    for (int x = 1; x <= kBoardColumns; ++x) cells[static_cast<std::size_t>((y - 1) * kBoardColumns + x - 1)] = state.Board(x, y);
  }
  return cells;
}

bool HasKeyAndDoor(const Visible& cells) {
  bool key = false;
  bool door = false;
  for (const std::uint8_t code : cells) {
    key = key || code == Key;
    door = door || code == Door;
  }
  return key && door;
}

// Every reachable state with a key and a door left, as whole boards, and
// which of them can still clear: found by brute force with no packing.
std::map<Visible, bool> PlainLiveness(const GameState& start) {
  std::map<Visible, GameState> states{{VisibleCells(start), start}};
  std::map<Visible, std::vector<Visible>> next;
  std::set<Visible> clears;
  std::vector<Visible> queue{VisibleCells(start)};
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const GameState state = states.at(queue[head]);
    for (const std::int16_t direction : kSearchDirections) {
      GameState after = state;
      if (StepAndCheckClear(after, direction)) {
        clears.insert(queue[head]);
        continue;
      }
      const Visible cells = VisibleCells(after);
      if (cells == queue[head] || !HasKeyAndDoor(cells)) continue;
      next[queue[head]].push_back(cells);
      if (states.emplace(cells, after).second) queue.push_back(cells);
    }
  }
  std::map<Visible, bool> live;
  for (const auto& [cells, state] : states) live[cells] = clears.count(cells) > 0;
  for (bool changed = true; changed;) {
    changed = false;
    for (auto& [cells, is_live] : live) {
      if (is_live) continue;
      for (const Visible& to : next[cells]) {
        if (live[to]) {
          is_live = changed = true;
          break;
        }
      }
    }
  }
  return live;
}

struct Fixture {
  const char* name;
  const char* stage;
};

void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.name; }

class StateSpace : public ::testing::TestWithParam<Fixture> {};

TEST_P(StateSpace, MatchesAPlainSearchStateForState) {
  const GameState start = StateFromGrid(FixtureGrid(GetParam().stage));
  const std::map<Visible, bool> plain = PlainLiveness(start);
  const StateGraph graph(start, {});
  ASSERT_TRUE(graph.complete());
  ASSERT_EQ(graph.size(), plain.size());
  std::size_t live = 0;
  GameState state;
  for (std::uint32_t id = 0; id < graph.size(); ++id) {
    graph.Decode(id, state);
    const auto found = plain.find(VisibleCells(state));
    ASSERT_NE(found, plain.end()) << "state " << id << " is not reachable";
    EXPECT_EQ(graph.Live(id), found->second) << "state " << id << " reached by " << graph.PathTo(id);
    live += found->second;
    if (found->second) {
      // The way out that the graph gives does clear, from that very state.
      GameState replay = state;
      const std::string out = graph.PathToClear(id);
      EXPECT_EQ(PlayMoves(replay, out), static_cast<int>(out.size())) << graph.PathTo(id);
    }
  }
  EXPECT_EQ(graph.live_count(), live);
  // The graph's shortest clear is the very one the search finds.
  const SearchResult searched = Search(start);
  const SearchResult from_graph = graph.ShortestClear();
  EXPECT_EQ(from_graph.outcome, searched.outcome);
  EXPECT_EQ(from_graph.moves, searched.moves);
}

// Standing on each cell: the graph's answer is the stand-on search's, also
// where the only way onto a cell leaves no key or no door (the trap).
TEST_P(StateSpace, GivesTheFewestMovesToStandOnEachCell) {
  const GameState start = StateFromGrid(FixtureGrid(GetParam().stage));
  const StateGraph graph(start, {});
  ASSERT_TRUE(graph.complete());
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      SearchGoal goal;
      goal.stand_on = true;
      goal.x = x;
      goal.y = y;
      const SearchResult searched = Search(start, goal);
      const std::optional<std::size_t> moves = graph.MovesToStandOn(x, y);
      ASSERT_EQ(moves.has_value(), searched.outcome == SearchOutcome::kFound) << x << ", " << y;
      if (moves) {
        EXPECT_EQ(*moves, searched.moves.size()) << x << ", " << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StateSpace,
                         ::testing::Values(Fixture{"Mixed", testing::kMixedStage}, Fixture{"Trap", testing::kTrapStage},
                                           Fixture{"Gate", testing::kGateStage},
                                           Fixture{"FirstPush", testing::kFirstPushStage},
                                           Fixture{"Cross", testing::kCrossStage},
                                           Fixture{"StuckKey", testing::kStuckKeyStage}),
                         [](const ::testing::TestParamInfo<Fixture>& info) { return std::string(info.param.name); });

// Random play on stages with every kind of cell: the key patched from each
// step's changes is the key of the board after it, and decodes to it.
TEST(StateCodec, PatchingFollowsRandomPlay) {
  BuildStageStore();
  std::vector<StageGrid> grids{FixtureGrid(testing::kMixedStage), FixtureGrid(testing::kTrapStage),
                               FixtureGrid(testing::kGateStage), StoredStage(12), StoredStage(17)};
  std::mt19937 random(7);
  for (const StageGrid& grid : grids) {
    const GameState start = StateFromGrid(grid);
    const StateCodec codec(start);
    for (int game = 0; game < 50; ++game) {
      GameState state = start;
      std::vector<std::uint64_t> key(codec.words());
      std::vector<std::uint64_t> fresh(codec.words());
      codec.Encode(state.Board, key.data());
      for (int move = 0; move < 60; ++move) {
        const GameState before = state;
        if (StepAndCheckClear(state, kSearchDirections[random() % 4])) break;
        std::array<std::uint8_t, kBoardBytes> offsets{};
        const int changed = DiffBoards(before.Board, state.Board, offsets);
        ASSERT_TRUE(codec.Patch(state.Board, offsets, changed, key.data())) << "stage " << grid.number;
        codec.Encode(state.Board, fresh.data());
        ASSERT_EQ(key, fresh) << "stage " << grid.number;
        GameState decoded;
        codec.Decode(key.data(), decoded);
        ASSERT_EQ(VisibleCells(decoded), VisibleCells(state)) << "stage " << grid.number;
        ASSERT_EQ(decoded.PlayerX, state.PlayerX);
        ASSERT_EQ(decoded.PlayerY, state.PlayerY);
        EXPECT_EQ(codec.CellAt(key.data(), state.PlayerX, state.PlayerY), PlayerCell);
      }
    }
  }
}

}  // namespace
}  // namespace pokorin::tools
