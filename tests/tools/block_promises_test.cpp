// The promises that say what a block is for, and the hint read before a
// decision, each on a small stage where it holds and where it breaks.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/tools/fixture_grids.h"
#include "tools/checks/block_promises.h"
#include "tools/search/solver.h"
#include "tools/checks/promise_proofs.h"

namespace pokorin::tools {
namespace {

using testing::FixtureGrid;

// Player (2, 2), key (5, 2), door (7, 2): RRRR clears, and no block is
// needed. The block at (4, 3), pushed up from (4, 4), lands between the
// player and the key for good; pushed down from (4, 2) it does no harm.
// The block at (6, 4) can only go right, which harms nothing. The fixed
// block at (3, 3) and the one at (10, 8), shut in by trees, are never
// touched.
constexpr const char* kDecoyStage = R"(stage 14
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

struct Case {
  const char* stage_name;
  const char* stage;
  std::string promise;
  bool holds;
  std::string reason;  // a part of the line that must be there
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.stage_name << ": " << c.promise; }

class BlockPromise : public ::testing::TestWithParam<Case> {};

TEST_P(BlockPromise, HoldsOrBreaksForTheRightReason) {
  const Case& c = GetParam();
  const StageGrid grid = FixtureGrid(c.stage, "#! " + c.promise + "\n");
  const std::vector<ReportLine> lines = ProvePromises(grid, Search(StateFromGrid(grid)), {});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].ok, c.holds) << lines[0].text;
  EXPECT_NE(lines[0].text.find(c.reason), std::string::npos) << lines[0].text;
}

#define STAGE(name) #name, k##name##Stage

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockPromise,
    ::testing::Values(
        // Needed: every clear touches it, whether by pushing it or by
        // crashing another block into it.
        Case{"Corridor", testing::kCorridorStage, "needed-block 3 2", true, "every clear touches it"},
        Case{"Corridor", testing::kCorridorStage, "needed-block 4 2", true, "every clear touches it"},
        Case{"Corridor", testing::kCorridorStage, "needed-block 2 4", false, "cleared without touching it by RRRR"},
        Case{STAGE(Decoy), "needed-block 4 3", false, "cleared without touching it by RRRR "},
        Case{STAGE(Decoy), "needed-block 5 2", false, "(5, 2) holds code 7 at stage start, not a block"},
        // Decoy: a first push of it from a live state spoils the stage.
        Case{STAGE(Decoy), "decoy-block 4 3", true,
             "pushing it first by U from the state reached by DDRR spoils the stage"},
        Case{STAGE(Decoy), "decoy-block 6 4", false, "no first push of it from a live state spoils the stage"},
        Case{STAGE(Decoy), "decoy-block 10 8", false, "it is never pushed from a live state"},
        Case{STAGE(Decoy), "decoy-block 3 3", false, "it is never pushed from a live state"},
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

TEST(BlockAccount, NamesEveryBlockWithoutAPromiseOfWhatItIsFor) {
  // A promise that is not about what the block is for does not count.
  const std::string partly = "#! decoy-block 4 3\n#! survivor-block 3 3\n#! fatal-first-push 6 4\n";
  const std::string missing = "blocks: no promise says what the blocks from (6, 4), (10, 8) are for";
  const std::optional<ReportLine> fails = BlockAccountLine(FixtureGrid(kDecoyStage, partly));
  ASSERT_TRUE(fails);
  EXPECT_FALSE(fails->ok);
  EXPECT_EQ(fails->text, missing + " (needed-block, decoy-block, unused-block or survivor-block)");

  // A stage that owns up to it passes, and the line still names them.
  const std::optional<ReportLine> owned =
      BlockAccountLine(FixtureGrid(kDecoyStage, partly + "#! unreviewed-blocks\n"));
  ASSERT_TRUE(owned);
  EXPECT_TRUE(owned->ok);
  EXPECT_EQ(owned->text, missing + ", and the stage owns up to it (unreviewed-blocks)");

  const std::optional<ReportLine> all = BlockAccountLine(FixtureGrid(
      kDecoyStage, "#! decoy-block 4 3\n#! survivor-block 3 3\n#! needed-block 6 4\n#! unused-block 10 8\n"));
  ASSERT_TRUE(all);
  EXPECT_TRUE(all->ok) << all->text;
  EXPECT_EQ(all->text, "blocks: every block carries a promise of what it is for");

  EXPECT_FALSE(BlockAccountLine(FixtureGrid(testing::kStuckKeyStage)));
}

TEST(BlockPromise, ReadsTwoCellsForTheHintAndItsDecision) {
  const auto parsed = ParsePromise("hint-before-decision 7 8 9 4", 3);
  ASSERT_TRUE(std::holds_alternative<Promise>(parsed));
  const Promise& promise = std::get<Promise>(parsed);
  EXPECT_EQ(DescribePromise(promise), "hint-before-decision (7, 8) (9, 4)");
  const auto short_one = ParsePromise("hint-before-decision 7 8 9", 3);
  ASSERT_TRUE(std::holds_alternative<std::string>(short_one));
  EXPECT_EQ(std::get<std::string>(short_one),
            "hint-before-decision takes two cells (hint-before-decision X Y DX DY), but 3 value(s) follow");
  const auto off_board = ParsePromise("hint-before-decision 7 8 13 4", 3);
  ASSERT_TRUE(std::holds_alternative<std::string>(off_board));
  EXPECT_EQ(std::get<std::string>(off_board), "(13, 4) is off the board (x 1..12, y 1..10)");
}

}  // namespace
}  // namespace pokorin::tools
