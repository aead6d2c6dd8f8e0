/*
 * Compares a grid with the fixed rules and with its row in a table of expected contents, and
 * returns one piece of text per difference, so an empty list means a match. Both checks first
 * tally the cell codes in one pass and then work mostly from the tallies; positions matter only
 * for the player's start, the outer ring and the last stage's checkerboard. Neither check stops at
 * its first difference, and the constant table is the only state they share.
 */
#include "tools/checks/stage_profile.h"

#include <array>

#include "core/cell_code.h"
#include "core/stage_progression.h"

namespace pokorin::tools {

namespace {

// A row is found by its position, so the rows must stay in stage order, and the values in a row
// follow the field order of StageProfile. The counts of a row and the one player cell fill the 12
// by 10 board: row 1 gives 65 + 45 + 1 + 1 + 4 + 3 blocks = 119, and the player makes 120. A block
// code left out of the last list is expected zero times, so {} means no blocks at all.
const std::array<StageProfile, kStageCount> kProfiles{{
    {1, 10, 8, 65, 45, 1, 1, 4, 0, 0, true, {{10, 3}}},
    {2, 3, 3, 58, 52, 1, 1, 5, 0, 0, true, {{10, 2}}},
    {3, 2, 2, 64, 45, 1, 1, 1, 0, 0, true, {{10, 7}}},
    {4, 10, 3, 40, 3, 1, 1, 8, 0, 0, true, {{10, 66}}},
    {5, 10, 2, 54, 51, 1, 1, 7, 0, 0, false, {{10, 5}}},
    {6, 1, 10, 26, 74, 1, 1, 11, 0, 0, false, {{10, 6}}},
    {7, 3, 8, 70, 44, 1, 1, 1, 0, 0, true, {{11, 1}, {12, 1}}},
    {8, 2, 2, 55, 54, 1, 1, 3, 0, 0, true, {{11, 1}, {14, 1}, {16, 1}, {18, 1}, {21, 1}}},
    {9, 3, 5, 58, 53, 1, 1, 2, 0, 0, true, {{10, 2}, {14, 1}, {15, 1}}},
    {10, 10, 5, 66, 46, 1, 1, 2, 0, 0, true, {{10, 2}, {22, 1}}},
    {11, 11, 9, 67, 40, 1, 1, 4, 0, 0, true, {{11, 5}, {20, 1}}},
    {12, 9, 9, 65, 49, 1, 1, 0, 0, 2, true, {{14, 1}}},
    {13, 2, 9, 57, 55, 1, 1, 0, 0, 3, true, {{10, 2}}},
    {14, 2, 9, 57, 51, 1, 1, 3, 0, 1, true, {{10, 4}, {16, 1}}},
    {15, 10, 6, 67, 43, 1, 1, 1, 0, 1, true, {{10, 1}, {21, 1}, {24, 3}}},
    {16, 2, 9, 40, 17, 1, 1, 3, 0, 57, true, {}},
    {17, 2, 9, 76, 38, 1, 1, 0, 3, 0, true, {}},
    {18, 2, 8, 38, 73, 1, 1, 0, 6, 0, false, {}},
    {19, 2, 9, 38, 75, 1, 1, 0, 1, 1, false, {{10, 2}}},
    {20, 11, 9, 47, 55, 1, 1, 4, 11, 0, false, {}},
    {21, 11, 3, 50, 62, 1, 1, 1, 1, 1, false, {{10, 2}}},
    {22, 2, 1, 35, 75, 1, 1, 0, 1, 0, false, {{10, 6}}},
    {23, 2, 1, 36, 72, 1, 1, 0, 1, 0, false, {{10, 8}}},
    {24, 2, 1, 36, 76, 1, 1, 0, 1, 0, false, {{10, 4}}},
    {25, 11, 8, 28, 79, 1, 1, 5, 1, 1, false, {{10, 3}}},
    {26, 10, 8, 0, 1, 1, 1, 86, 26, 0, false, {{21, 1}, {23, 1}, {24, 1}, {25, 1}}},
    {27, 5, 5, 14, 93, 1, 1, 0, 1, 0, false, {{10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {16, 1}, {18, 1}, {19, 1}, {22, 1}}},
    {28, 1, 1, 43, 67, 1, 1, 0, 3, 0, false, {{10, 1}, {15, 1}, {20, 1}, {24, 1}}},
    {29, 11, 2, 8, 62, 1, 1, 26, 1, 0, false, {{10, 20}}},
    {30, 11, 6, 62, 45, 1, 1, 5, 1, 0, false, {{10, 4}}},
    {31, 11, 2, 27, 64, 23, 3, 1, 0, 0, false, {{10, 1}}},
    {32, 11, 9, 40, 1, 1, 1, 0, 0, 0, true, {{11, 2}, {12, 1}, {13, 1}, {15, 13}, {16, 1}, {17, 6}, {18, 1}, {19, 1}, {20, 13}, {21, 3}, {22, 2}, {23, 3}, {24, 1}, {25, 28}}},
    {33, 12, 1, 3, 22, 1, 1, 0, 62, 5, false, {{10, 2}, {24, 1}, {25, 22}}},
    {34, 7, 5, 43, 59, 1, 1, 2, 9, 0, false, {{10, 4}}},
    {35, 1, 1, 0, 53, 1, 1, 0, 0, 57, false, {{10, 7}}},
}};

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Tallies the grid by code, so counts[Tree] is the number of trees.
std::array<int, kCellCodeCount> CountCodes(const StageGrid& grid) {
  std::array<int, kCellCodeCount> counts{};
  for (const auto& row : grid.cells) {
    for (const std::uint8_t code : row) {
      // A code outside the table is left out of the tally, which keeps the index within the array.
      if (code < kCellCodeCount) ++counts[code];
    }
  }
  return counts;
}

// Adds nothing when the numbers agree; otherwise the text reads like "Tree: 64, profile says 65".
void ExpectCount(std::vector<std::string>& failures, const char* what, int actual, int expected) {
  if (actual != expected) {
    failures.push_back(std::string(what) + ": " + std::to_string(actual) + ", profile says " +
                       std::to_string(expected));
  }
}

// Only the 40 cells of the outer ring decide the answer: two rows of 12 and two columns of 8 more.
// Trees further in are ignored, and one ring cell of another kind is enough for false.
bool HasTreeBorder(const StageGrid& grid) {
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      const bool ring = x == 1 || x == kBoardColumns || y == 1 || y == kBoardRows;
      if (ring && grid.at(x, y) != Tree) return false;
    }
  }
  return true;
}

// The last stage: blue switches on every cell of one colour of the
// checkerboard, but for the player's, the key's and the door's cells; ground
// and blocks on the other colour.
std::vector<std::string> CheckLastStagePattern(const StageGrid& grid) {
  std::vector<std::string> failures;
  // Collects failures by reference, so each misplaced piece adds its own reason and the later ones
  // are still tested.
  auto expect_at = [&](int x, int y, int code, const char* name) {
    if (grid.at(x, y) != code) failures.push_back(std::string(name) + " is not at " + Cell(x, y));
  };
  expect_at(1, 1, PlayerCell, "the player");
  expect_at(8, 6, Key, "the key");
  expect_at(2, 8, Door, "the door");
  // This corner has an even sum, 12 + 10 = 22, so the loop below tests it too, and a wrong code
  // here is reported twice.
  expect_at(12, 10, BlueSwitch, "a blue switch");
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      const int code = grid.at(x, y);
      // Even sums are the switch colour: (1, 1) gives 2, while (2, 1) gives 3 and must be ground
      // or a block. Of the 60 even cells three are special, which leaves the 57 blue switches of
      // row 35.
      if ((x + y) % 2 == 0) {
        // These three cells were tested by name above and are passed over here, so they are not
        // reported as missing switches.
        const bool special = (x == 1 && y == 1) || (x == 8 && y == 6) || (x == 2 && y == 8);
        if (!special && code != BlueSwitch) {
          failures.push_back("checkerboard: " + Cell(x, y) + " should be a blue switch");
        }
      } else if (code != Ground && !IsBlock(code)) {
        failures.push_back("checkerboard: " + Cell(x, y) + " should be ground or a block");
      }
    }
  }
  return failures;
}

}  // namespace

// The stage must be from 1 to kStageCount, as the index is not checked here. The reference points
// into the constant table, so callers need not copy the row.
const StageProfile& ProfileOf(int stage) { return kProfiles[static_cast<std::size_t>(stage - 1)]; }

// CheckStage searches a stage only when this list is empty, so a rule added here also decides
// whether a stage is searched at all.
std::vector<std::string> CheckStageRules(const StageGrid& grid) {
  std::vector<std::string> failures;
  const auto counts = CountCodes(grid);
  if (counts[Blank] > 0) failures.push_back("holds Blank (2), which no stage may hold");
  if (counts[KeyInDoor] > 0) failures.push_back("holds KeyInDoor (9), which no stage may hold");
  if (counts[PlayerCell] != 1) {
    failures.push_back("holds " + std::to_string(counts[PlayerCell]) + " player cells, not exactly one");
  }
  if (counts[Key] == 0) failures.push_back("holds no key");
  if (counts[Door] == 0) failures.push_back("holds no door");
  return failures;
}

// Uses grid.number to choose the row, so the number must be a valid stage number before the call.
std::vector<std::string> CheckStageProfile(const StageGrid& grid) {
  std::vector<std::string> failures;
  const StageProfile& profile = ProfileOf(grid.number);
  const auto counts = CountCodes(grid);
  // The start cell is compared only when there is exactly one player; any other number is already
  // a broken rule in CheckStageRules.
  if (counts[PlayerCell] == 1 && grid.at(profile.player_x, profile.player_y) != PlayerCell) {
    failures.push_back("player does not start at " + Cell(profile.player_x, profile.player_y));
  }
  ExpectCount(failures, "Tree", counts[Tree], profile.trees);
  ExpectCount(failures, "Ground", counts[Ground], profile.ground);
  ExpectCount(failures, "Key", counts[Key], profile.keys);
  ExpectCount(failures, "Door", counts[Door], profile.doors);
  ExpectCount(failures, "Pest", counts[Pest], profile.pests);
  ExpectCount(failures, "YellowSwitch", counts[YellowSwitch], profile.yellow_switches);
  ExpectCount(failures, "BlueSwitch", counts[BlueSwitch], profile.blue_switches);
  // Walks every block code rather than the profile's list, so a block the profile does not mention
  // is reported too, with 0 expected.
  for (int code = FirstBlock; code <= LastBlock; ++code) {
    int expected = 0;
    for (const BlockCount& block : profile.blocks) {
      if (block.code == code) expected = block.count;
    }
    // The name is held in a variable because ExpectCount takes a plain character pointer, which
    // must stay valid during the call.
    const std::string name = "Block " + std::to_string(code);
    ExpectCount(failures, name.c_str(), counts[static_cast<std::size_t>(code)], expected);
  }
  const bool border = HasTreeBorder(grid);
  // A difference counts both ways: a full ring of trees is also a failure where the profile says
  // there is none.
  if (border != profile.tree_border) {
    failures.push_back(profile.tree_border ? "outer ring is not all Tree, profile says it is"
                                           : "outer ring is all Tree, profile says it is not");
  }
  if (grid.number == kStageCount) {
    for (std::string& failure : CheckLastStagePattern(grid)) failures.push_back(std::move(failure));
  }
  return failures;
}

}  // namespace pokorin::tools
