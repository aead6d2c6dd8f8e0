// Small hand-made stages for the toolkit's tests. Each is a stage file's
// text; the comments say what the layout is for.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tools/checks/stage_grid.h"

namespace pokorin::tools::testing {

// Player (2, 2), key (4, 2), door (6, 2): RRR clears. The blue switch at
// (6, 4) puts a pest on the door (a trap); the one at (2, 4) puts a pest on
// (2, 2), which spoils the stage only once the key has been pushed back to
// (3, 2). The blue switch at (10, 8) cannot be reached.
inline constexpr const char* kTrapStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 6 1 7 1 8 0 0 0 0 0 0
0 1 1 1 1 1 0 0 0 0 0 0
0 4 1 1 1 4 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 4 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// A tree wall at (6, 2) between the player and the key: only the blue switch
// at (4, 2) turns it into a pest, which the block at (5, 2) then clears. The
// same switch's pest lands on the block at (4, 4), shut in by trees.
// RRRRRRR clears.
inline constexpr const char* kGateStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 6 1 4 10 0 1 7 1 8 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 10 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// The gate with a second blue switch shut in by trees at (4, 4), where the
// first switch's pest lands: the clear does without ever stepping onto it.
inline constexpr const char* kGateOverSwitchStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 6 1 4 10 0 1 7 1 8 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 4 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// Two blocks in a one-row corridor must be pushed into each other; the block
// at (2, 4) can never move. RRRR clears.
inline constexpr const char* kCorridorStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 6 10 10 1 7 8 0 0 0 0 0
0 1 0 0 0 0 0 0 0 0 0 0
0 10 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// The corridor with one more block, at (10, 6), shut in by trees.
inline constexpr const char* kCorridorAndIdleBlockStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 6 10 10 1 7 8 0 0 0 0 0
0 1 0 0 0 0 0 0 0 0 0 0
0 10 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 10 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// The one block must be pushed from (3, 3) to (5, 3) to let the player up to
// (4, 2), from where the key goes in. RRUR clears.
inline constexpr const char* kDetourStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 1 7 8 0 0 0 0 0 0
0 6 10 1 1 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// The block at (4, 3) stands between the player and the key: pushed right
// it shuts the key in, pushed down (from (4, 2)) it clears the way.
// RURDRR clears.
inline constexpr const char* kFirstPushStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 0 1 1 0 0 0 0 0 0 0 0
0 6 1 10 1 7 8 0 0 0 0 0
0 0 0 1 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// No push of the block at (4, 4) ever spoils the stage, but the key alone
// can be spoiled, in the corner at (2, 2), before the block is pushed.
// LURRR clears.
inline constexpr const char* kSideBlockStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 1 7 1 1 8 0 0 0 0 0 0
0 1 6 1 1 0 0 0 0 0 0 0
0 0 0 10 1 0 0 0 0 0 0 0
0 0 0 1 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// One block and two pests: the block must clear the pest at (5, 3) in front
// of the key; pushed up into the pest at (4, 2) instead, it is wasted.
// RRRR clears.
inline constexpr const char* kCrossStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 5 0 0 0 0 0 0 0 0
0 6 1 10 5 7 8 0 0 0 0 0
0 0 1 1 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// The key goes three cells right and one down, around a corner: RRRURD, six
// moves, and no fewer.
inline constexpr const char* kCornerStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 1 1 1 1 1 0 0 0 0 0 0
0 6 7 1 1 1 0 0 0 0 0 0
0 0 0 0 0 8 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// The key sits in a corner and can never be pushed.
inline constexpr const char* kStuckKeyStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 7 1 1 8 0 0 0 0 0 0 0
0 1 6 1 1 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// Every kind of cell in a small room walled by pests: turning blocks, a
// yellow switch that shuts the player in, a blue switch that eats a block.
inline constexpr const char* kMixedStage = R"(stage 14
5 5 5 5 5 5 5 5 5 5 5 5
5 6 1 1 1 1 1 1 5 5 5 5
5 1 11 0 4 1 0 1 5 5 5 5
5 1 1 1 1 7 1 8 5 5 5 5
5 3 1 18 1 1 1 1 5 5 5 5
5 5 5 5 5 5 5 5 5 5 5 5
5 5 5 5 5 5 5 5 5 5 5 5
5 5 5 5 5 5 5 5 5 5 5 5
5 5 5 5 5 5 5 5 5 5 5 5
5 5 5 5 5 5 5 5 5 5 5 5
)";

// Player (2, 2), key (5, 2), door (7, 2): RRRR clears, and no block is
// needed. The block at (4, 3), pushed up from (4, 4), lands between the
// player and the key for good; pushed down from (4, 2) it does no harm.
// The block at (6, 4) can only go right, which harms nothing. The fixed
// block at (3, 3) and the one at (10, 8), shut in by trees, are never
// touched.
inline constexpr const char* kDecoyStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 6 1 1 7 1 8 0 0 0 0 0
0 1 25 10 0 0 0 0 0 0 0 0
0 1 1 1 1 10 1 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 10 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// Player (2, 2); every clear pushes the block at (3, 3) down into the pest
// at (3, 5), the only way to the key at (3, 7) and the door below it.
// Pushed right from (2, 3), the block crashes into the wall at (4, 3)
// instead and the way stays shut for good; the block at (4, 2), crashed
// into the wall at (5, 2), was never needed. The wall at (10, 9) is shut in.
inline constexpr const char* kWallsStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 6 1 10 25 0 0 0 0 0 0 0
0 1 10 25 0 0 0 0 0 0 0 0
0 0 1 0 0 0 0 0 0 0 0 0
0 0 5 0 0 0 0 0 0 0 0 0
0 0 1 0 0 0 0 0 0 0 0 0
0 0 7 0 0 0 0 0 0 0 0 0
0 0 8 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 25 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// The player starts shut in beside the block at (5, 3), which every clear
// must move first; yet some clears end with another plain block pushed onto
// that cell, so the block's start code stands there again at the clear.
inline constexpr const char* kRefillStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 10 1 1 1 10 0 0 0 0 0 0
0 1 7 1 10 6 0 0 0 0 0 0
0 1 1 8 1 10 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// The key at (3, 2) can only slide along the top row, so the block at (4, 2)
// between it and the door must go, and only the block below it, pushed up
// from (4, 4), can crash into it. The block at (5, 3) no clear needs:
// DRRULLURRR clears without it.
inline constexpr const char* kEdgeKeyStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 1 7 10 1 8 0 0 0 0 0 0
0 6 1 10 10 1 0 0 0 0 0 0
0 1 1 1 1 1 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// The player starts shut in a shaft whose blocks crash in pairs down to the
// bottom row: DDDDDRRR clears. Whatever a block could do, one pushed up the
// shaft would crash into the block at (2, 2) and open the top row to the
// key; but the shaft's blocks are gone before any could be.
inline constexpr const char* kShaftStage = R"(stage 14
0 0 0 0 0 0 0 0 0 0 0 0
0 10 1 1 1 0 0 0 0 0 0 0
0 6 0 0 1 0 0 0 0 0 0 0
0 10 0 0 1 0 0 0 0 0 0 0
0 10 0 0 1 0 0 0 0 0 0 0
0 10 0 0 1 0 0 0 0 0 0 0
0 10 0 0 1 0 0 0 0 0 0 0
0 1 1 7 1 8 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0 0 0 0
)";

// The grid of a fixture, with the promise lines appended to its file.
inline StageGrid FixtureGrid(const char* text, const std::string& promise_lines = "") {
  const ParseResult parsed = ParseStageText(std::string(text) + promise_lines);
  EXPECT_FALSE(parsed.error) << *parsed.error;
  EXPECT_EQ(parsed.stages.size(), 1u);
  return parsed.stages.empty() ? StageGrid{} : parsed.stages.front();
}

}  // namespace pokorin::tools::testing
