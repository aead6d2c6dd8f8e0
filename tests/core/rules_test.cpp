/*
 * Checks the rules of a single step on small boards set up by hand. The helpers muki, kaiten and
 * ao2 are tested alone first, then AimMove, then whole steps with blocks, keys, doors and
 * switches. A step takes two calls in a fixed order: AimMove writes the direction, the target cell
 * and the cell beyond it into the state, then ResolveMove changes the board and the player and
 * returns a report. OpenField supplies the starting board with the player on the given cell, and
 * Described turns the report into words that can be compared in order.
 */
#include <gtest/gtest.h>

#include <array>
#include <tuple>

#include "core/rules.h"
#include "tests/support/board_fixture.h"

namespace pokorin {
namespace {

using testing::CountVisible;
using testing::OpenField;
using Events = std::vector<std::string>;

// What a step reported, as words in the order the game acts on them.
Events Described(const StepReport& report) {
  // An empty list does not mean a blocked step: a plain walk reports nothing either, so the tests
  // check the player's position as well.
  Events events;
  if (!report.cue.empty()) events.push_back("cue " + std::string(report.cue));
  if (report.switch_fired) events.push_back("switch");
  if (report.key_into_door) events.push_back("key into door");
  return events;
}

// The order is one of clockwise quarter turns, and the values are the single bits 1, 2, 4 and 8
// that a block's mask is built from.
constexpr std::array<std::int16_t, 4> kDirections{Down, Left, Up, Right};

TEST(Muki, FollowsTheBitRuleForEveryCodeAndDirection) {
  for (int code = 0; code <= LastBlock; ++code) {
    for (const std::int16_t direction : kDirections) {
      // Codes below the blocks refuse nothing. For a block, code - 10 is a mask of the directions
      // it refuses: 18 gives 8 and refuses Right, 10 gives 0 and refuses none, 25 gives 15 and
      // refuses all four.
      const bool expected = code < FirstBlock || ((code - 10) & direction) == 0;
      EXPECT_EQ(muki(static_cast<std::int16_t>(code), direction) != 0, expected)
          << "code " << code << " direction " << direction;
    }
  }
}

TEST(Muki, AcceptsAnyOtherDirectionAndNegativeMasks) {
  // Block 25 refuses the four real directions but must accept these values. 3, 5 and -1 share bits
  // with its mask 15, so a bare bitwise test in muki would wrongly refuse them.
  for (const std::int16_t other : {0, 3, 5, 16, -1}) {
    EXPECT_TRUE(muki(25, other)) << other;
  }
  EXPECT_TRUE(muki(3, Down));  // n = -7: a truncated remainder is negative
  // The loop above only tells zero from non-zero; these two lines pin the exact values returned.
  EXPECT_EQ(muki(10, Down), kTrue);
  EXPECT_EQ(muki(25, Down), kFalse);
}

TEST(Kaiten, TurnsEveryBlockAQuarterClockwise) {
  // A turn moves each refused side on by one bit, with bit 8 coming round to bit 1. Code 21 has
  // mask 11 (1011), which becomes 7 (0111), hence 17; code 18 has mask 8, which becomes 1, hence
  // 11.
  const std::array<std::pair<int, int>, 16> table{{{10, 10},
                                                   {11, 12},
                                                   {12, 14},
                                                   {13, 16},
                                                   {14, 18},
                                                   {15, 20},
                                                   {16, 22},
                                                   {17, 24},
                                                   {18, 11},
                                                   {19, 13},
                                                   {20, 15},
                                                   {21, 17},
                                                   {22, 19},
                                                   {23, 21},
                                                   {24, 23},
                                                   {25, 25}}};
  for (const auto& [code, turned] : table) {
    EXPECT_EQ(kaiten(static_cast<std::int16_t>(code)), turned) << code;
    std::int16_t c = static_cast<std::int16_t>(code);
    // Four bits come full circle in four turns: 21 goes to 17, 24, 23 and back to 21.
    for (int i = 0; i < 4; ++i) c = kaiten(c);
    EXPECT_EQ(c, code) << "four turns of " << code;
  }
  // A code below the blocks is not handed back unchanged: it gives 10, the block that refuses
  // nothing.
  EXPECT_EQ(kaiten(7), 10);
}

TEST(Ao2, WritesIntoTheMarginOnly) {
  GameState state = OpenField(5, 5);
  const Board before = state.Board;
  ao2(state.Board, -1, 5);
  EXPECT_EQ(state.Board(-1, 5), Pest);
  // With the one written cell put back, the comparison with the copy shows up a write to another
  // cell.
  state.Board(-1, 5) = before(-1, 5);
  EXPECT_EQ(state.Board, before);
  EXPECT_EQ(state.Board.OutsideCell(), Tree);
}

// The player's cell, the direction, then the expected target and beyond cells. (0, 0) stands for a
// cell off the board.
struct AimCase {
  int px, py;
  std::int16_t direction;
  int tx, ty, bx, by;
};

// The two cells are cut off separately. Up from (5, 2) still has the target (5, 1) and loses only
// the beyond cell, while Up from (5, 1) loses both.
TEST(AimMove, TargetsAndBeyondCellsStopAtTheEdges) {
  const AimCase cases[] = {
      {5, 5, Up, 5, 4, 5, 3},      {5, 5, Down, 5, 6, 5, 7},  {5, 5, Left, 4, 5, 3, 5},
      {5, 5, Right, 6, 5, 7, 5},   {5, 1, Up, 0, 0, 0, 0},    {5, 2, Up, 5, 1, 0, 0},
      {5, 10, Down, 0, 0, 0, 0},   {5, 9, Down, 5, 10, 0, 0}, {1, 5, Left, 0, 0, 0, 0},
      {2, 5, Left, 1, 5, 0, 0},    {12, 5, Right, 0, 0, 0, 0}, {11, 5, Right, 12, 5, 0, 0},
  };
  for (const AimCase& c : cases) {
    GameState state = OpenField(c.px, c.py);
    AimMove(state, c.direction);
    EXPECT_EQ(state.MoveDirection, c.direction);
    EXPECT_EQ(std::tie(state.TargetX, state.TargetY, state.BeyondX, state.BeyondY),
              std::make_tuple(c.tx, c.ty, c.bx, c.by))
        << "player (" << c.px << ", " << c.py << ") direction " << c.direction;
  }
}

// One step right from (5, 5) with `target` at (6, 5) and `beyond` at (7, 5).
struct StepCase {
  const char* name;
  CellCode target;
  CellCode beyond;
  int player_x;            // where the player ends
  CellCode left_behind;    // what (5, 5) holds afterwards
  CellCode target_after;   // what (6, 5) holds afterwards
  CellCode beyond_after;   // what (7, 5) holds afterwards
  Events events;
};

// Rows that end in column 6 are steps that succeed; rows that stay in column 5 must leave all
// three cells as they were. Block 12 has mask 2, which does not hold Right (8), so it moves and
// turns to 14. A collision removes both the block and what it hit, and the player still steps in.
// Refusal is decided before collision, so block 18 leaves the pest alone, and a key never collides
// at all.
TEST(ResolveMove, EachRuleAndEachBlockedStep) {
  const CellCode kBlock10 = static_cast<CellCode>(10);
  const CellCode kBlock18 = static_cast<CellCode>(18);  // refuses Right
  const CellCode kBlock12 = static_cast<CellCode>(12);  // refuses Left
  const CellCode kBlock25 = static_cast<CellCode>(25);
  const StepCase cases[] = {
      {"walk", Ground, Ground, 6, Ground, PlayerCell, Ground, {}},
      {"push key", Key, Ground, 6, Ground, PlayerCell, Key, {}},
      {"key into door", Key, Door, 6, Ground, PlayerCell, KeyInDoor, {"key into door"}},
      {"push block turns it", kBlock12, Ground, 6, Ground, PlayerCell, static_cast<CellCode>(14), {}},
      {"plain block stays plain", kBlock10, Ground, 6, Ground, PlayerCell, kBlock10, {}},
      {"block into pest", kBlock10, Pest, 6, Ground, PlayerCell, Ground, {"cue se3"}},
      {"block into block", kBlock10, kBlock10, 6, Ground, PlayerCell, Ground, {"cue se3"}},
      {"block into code 25", kBlock12, kBlock25, 6, Ground, PlayerCell, Ground, {"cue se3"}},
      {"refusing block does not move", kBlock18, Ground, 5, PlayerCell, kBlock18, Ground, {}},
      {"refusing block does not collide", kBlock18, Pest, 5, PlayerCell, kBlock18, Pest, {}},
      {"code 25 never moves", kBlock25, Ground, 5, PlayerCell, kBlock25, Ground, {}},
      {"block into tree", kBlock10, Tree, 5, PlayerCell, kBlock10, Tree, {}},
      {"block into key", kBlock10, Key, 5, PlayerCell, kBlock10, Key, {}},
      {"block into switch", kBlock10, YellowSwitch, 5, PlayerCell, kBlock10, YellowSwitch, {}},
      {"key into pest", Key, Pest, 5, PlayerCell, Key, Pest, {}},
      {"key into tree", Key, Tree, 5, PlayerCell, Key, Tree, {}},
      {"key into block", Key, kBlock10, 5, PlayerCell, Key, kBlock10, {}},
      {"key into key", Key, Key, 5, PlayerCell, Key, Key, {}},
      {"key into switch", Key, BlueSwitch, 5, PlayerCell, Key, BlueSwitch, {}},
      {"tree", Tree, Ground, 5, PlayerCell, Tree, Ground, {}},
      {"blank", Blank, Ground, 5, PlayerCell, Blank, Ground, {}},
      {"pest", Pest, Ground, 5, PlayerCell, Pest, Ground, {}},
      {"door", Door, Ground, 5, PlayerCell, Door, Ground, {}},
      {"key in door", KeyInDoor, Ground, 5, PlayerCell, KeyInDoor, Ground, {}},
  };
  for (const StepCase& c : cases) {
    GameState state = OpenField(5, 5);
    state.Board(6, 5) = c.target;
    state.Board(7, 5) = c.beyond;
    AimMove(state, Right);
    const StepReport report = ResolveMove(state);
    // The player's coordinates and the player cell on the board are kept separately, so both are
    // checked to make sure they moved together.
    EXPECT_EQ(state.PlayerX, c.player_x) << c.name;
    EXPECT_EQ(state.PlayerY, 5) << c.name;
    EXPECT_EQ(state.Board(5, 5), c.left_behind) << c.name;
    EXPECT_EQ(state.Board(6, 5), c.target_after) << c.name;
    EXPECT_EQ(state.Board(7, 5), c.beyond_after) << c.name;
    EXPECT_EQ(Described(report), c.events) << c.name;
  }
}

TEST(ResolveMove, BlockRefusingDownStaysButMovesLeft) {
  GameState state = OpenField(5, 4);
  // Block 11 has mask 1, which is Down, so the first push fails. Left is 2 and not in the mask, so
  // the second push moves the block and turns it to 12.
  state.Board(5, 5) = static_cast<CellCode>(11);
  AimMove(state, Down);
  ResolveMove(state);
  EXPECT_EQ(state.Board(5, 5), 11);
  EXPECT_EQ(state.PlayerY, 4);

  state = OpenField(6, 5);
  state.Board(5, 5) = static_cast<CellCode>(11);
  AimMove(state, Left);
  ResolveMove(state);
  EXPECT_EQ(state.Board(4, 5), 12);
  EXPECT_EQ(state.PlayerX, 5);
}

TEST(ResolveMove, NothingIsPushedOffTheBoard) {
  // A key and a block on the last column; a pest left in the margin by a
  // blue switch must not count as something to collide with.
  for (const CellCode thing : {Key, static_cast<CellCode>(10)}) {
    GameState state = OpenField(11, 5);
    state.Board(12, 5) = thing;
    // Column 13 is where a plain x + 1 would look. AimMove gives (0, 0) as the beyond cell there,
    // so block 10 must not find this pest and vanish with it.
    state.Board(13, 5) = Pest;
    const Board before = state.Board;
    AimMove(state, Right);
    EXPECT_TRUE(Described(ResolveMove(state)).empty());
    EXPECT_EQ(state.Board, before);
  }
  GameState state = OpenField(12, 5);
  const Board before = state.Board;
  // Here the target itself is off the board, so not even a walk may happen.
  AimMove(state, Right);
  ResolveMove(state);
  EXPECT_EQ(state.Board, before);
  EXPECT_EQ(state.Board.OutsideCell(), Tree);
}

TEST(ResolveMove, KeyEntersADoorOnTheLastColumn) {
  // The door in column 12 is still a valid beyond cell; only a push from column 12 outwards is
  // stopped.
  GameState state = OpenField(10, 5);
  state.Board(11, 5) = Key;
  state.Board(12, 5) = Door;
  AimMove(state, Right);
  EXPECT_TRUE(ResolveMove(state).key_into_door);
  EXPECT_EQ(state.Board(12, 5), KeyInDoor);
  EXPECT_EQ(state.Board(11, 5), PlayerCell);
  EXPECT_EQ(state.PlayerX, 11);
}

TEST(YellowSwitch, SwapsTreesAndGroundAndLeavesATreeBehind) {
  GameState state = OpenField(5, 5);
  state.Board(6, 5) = YellowSwitch;
  state.Board(1, 1) = Tree;
  state.Board(2, 2) = YellowSwitch;
  state.Board(3, 3) = Key;
  state.Board(-1, 3) = Ground;  // the margin is never swept
  AimMove(state, Right);
  EXPECT_EQ(Described(ResolveMove(state)), (Events{"cue se5", "switch"}));
  EXPECT_EQ(state.Board(1, 1), Ground);
  EXPECT_EQ(state.Board(1, 2), Tree);
  // The cell just left is swapped like other ground, so the way back is closed.
  EXPECT_EQ(state.Board(5, 5), Tree);  // the player's old cell
  EXPECT_EQ(state.Board(6, 5), PlayerCell);
  EXPECT_EQ(state.Board(2, 2), YellowSwitch);
  EXPECT_EQ(state.Board(3, 3), Key);
  EXPECT_EQ(state.Board(-1, 3), Ground);
  EXPECT_EQ(CountVisible(state, Ground), 1);  // only the old tree at (1, 1)

  // The switch is used up: leaving it leaves ground, not a switch.
  state.Board(7, 5) = Ground;
  AimMove(state, Right);
  EXPECT_TRUE(Described(ResolveMove(state)).empty());
  EXPECT_EQ(state.Board(6, 5), Ground);
  EXPECT_EQ(state.PlayerX, 7);
}

TEST(BlueSwitch, PestsTwoCellsAwayWhatEverTheyHeld) {
  // The switch is at (5, 5), so its pests belong at (7, 5), (3, 5), (5, 3) and (5, 7). The count
  // of four below shows that the nearer cells stay free.
  GameState state = OpenField(4, 5);
  state.Board(5, 5) = BlueSwitch;
  state.Board(7, 5) = Key;
  state.Board(5, 3) = Door;
  state.Board(5, 7) = static_cast<CellCode>(10);
  state.Board(3, 5) = Tree;  // behind the player
  AimMove(state, Right);
  EXPECT_EQ(Described(ResolveMove(state)), (Events{"cue se5", "switch"}));
  for (auto [x, y] : {std::pair{7, 5}, {3, 5}, {5, 3}, {5, 7}}) {
    EXPECT_EQ(state.Board(x, y), Pest) << x << ", " << y;
  }
  EXPECT_EQ(state.Board(4, 5), Ground);
  EXPECT_EQ(state.Board(5, 5), PlayerCell);
  EXPECT_EQ(CountVisible(state, Pest), 4);
}

TEST(BlueSwitch, NearTheEdgeWritesIntoTheMarginAndNothingVisible) {
  // From the switch at (1, 3), two cells to the left is column -1. That pest lands in the margin,
  // so only three of the four are counted as visible.
  GameState state = OpenField(2, 3);
  state.Board(1, 3) = BlueSwitch;
  AimMove(state, Left);
  ResolveMove(state);
  EXPECT_EQ(state.Board(3, 3), Pest);
  EXPECT_EQ(state.Board(1, 5), Pest);
  EXPECT_EQ(state.Board(1, 1), Pest);
  EXPECT_EQ(state.Board(-1, 3), Pest);
  EXPECT_EQ(state.Board(2, 3), Ground);
  EXPECT_EQ(CountVisible(state, Pest), 3);
  EXPECT_EQ(state.Board.OutsideCell(), Tree);

  // A switch in the corner: two of its cells lie in the margin, never on the
  // outside cell.
  state = OpenField(2, 1);
  // 1 - 2 is -1 both ways, which skips column 0 and row 0. The two visible pests are at (3, 1) and
  // (1, 3).
  state.Board(1, 1) = BlueSwitch;
  AimMove(state, Left);
  ResolveMove(state);
  EXPECT_EQ(state.Board(-1, 1), Pest);
  EXPECT_EQ(state.Board(1, -1), Pest);
  EXPECT_EQ(CountVisible(state, Pest), 2);
  EXPECT_EQ(state.Board.OutsideCell(), Tree);
}

TEST(BlueSwitch, APestMadeFromADoorCanBeClearedToGround) {
  GameState state = OpenField(4, 5);
  state.Board(5, 5) = BlueSwitch;
  state.Board(7, 5) = Door;
  AimMove(state, Right);
  ResolveMove(state);
  // If the door had not become a pest, the push below would prove nothing, so the test stops here.
  ASSERT_EQ(state.Board(7, 5), Pest);
  // Block 10 accepts the push and collides with the pest. Both go, leaving ground, and the door
  // does not come back.
  state.Board(6, 5) = static_cast<CellCode>(10);
  AimMove(state, Right);
  ResolveMove(state);
  EXPECT_EQ(state.Board(7, 5), Ground);
  EXPECT_EQ(state.PlayerX, 6);
}

}  // namespace
}  // namespace pokorin
