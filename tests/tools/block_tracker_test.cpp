// Following each block through a clear: pushed, destroyed, or neither.
#include <gtest/gtest.h>

#include "tests/tools/fixture_grids.h"
#include "tools/checks/block_tracker.h"

namespace pokorin::tools {
namespace {

using testing::FixtureGrid;

TEST(TrackBlocks, FollowsEachBlockByIdentity) {
  struct Expected {
    int x;
    int y;
    bool pushed;
    bool destroyed;
  };
  struct Case {
    const char* stage;
    const char* moves;
    std::vector<Expected> fates;  // in column-then-row order of start cells
  };
  const Case cases[] = {
      // Pushed twice, from (3, 3) to (5, 3), and still there at the clear.
      {testing::kDetourStage, "RRUR", {{3, 3, true, false}}},
      // Two blocks into each other; the third never moves.
      {testing::kCorridorStage, "RRRR", {{2, 4, false, false}, {3, 2, false, true}, {4, 2, false, true}}},
      // One block into a pest; the blue switch's pest takes the other.
      {testing::kGateStage, "RRRRRRR", {{4, 4, false, true}, {5, 2, false, true}}},
  };
  for (const Case& c : cases) {
    const std::vector<BlockFate> fates = TrackBlocks(StateFromGrid(FixtureGrid(c.stage)), c.moves);
    ASSERT_EQ(fates.size(), c.fates.size()) << c.moves;
    for (std::size_t i = 0; i < fates.size(); ++i) {
      EXPECT_EQ(fates[i].start_x, c.fates[i].x) << c.moves;
      EXPECT_EQ(fates[i].start_y, c.fates[i].y) << c.moves;
      EXPECT_EQ(fates[i].pushed, c.fates[i].pushed) << c.moves << " block " << i;
      EXPECT_EQ(fates[i].destroyed, c.fates[i].destroyed) << c.moves << " block " << i;
    }
  }
}

}  // namespace
}  // namespace pokorin::tools
