// The rule that every block carries a promise of what it is for, and the
// promise with two cells. The block promises themselves are proved in the
// table of promise_proofs_test.cpp.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "tests/tools/fixture_grids.h"
#include "tools/checks/block_promises.h"

namespace pokorin::tools {
namespace {

using testing::FixtureGrid;

TEST(BlockAccount, NamesEveryBlockWithoutAPromiseOfWhatItIsFor) {
  // A promise that is not about what the block is for does not count.
  const std::string partly = "#! decoy-block 4 3\n#! survivor-block 3 3\n#! fatal-first-push 6 4\n";
  const std::string missing = "blocks: no promise says what the blocks from (6, 4), (10, 8) are for";
  const std::optional<ReportLine> fails = BlockAccountLine(FixtureGrid(testing::kDecoyStage, partly));
  ASSERT_TRUE(fails);
  EXPECT_FALSE(fails->ok);
  EXPECT_EQ(fails->text, missing + " (needed-block, decoy-block, decoy-wall, unused-block or survivor-block)");

  // A stage that owns up to it passes, and the line still names them.
  const std::optional<ReportLine> owned =
      BlockAccountLine(FixtureGrid(testing::kDecoyStage, partly + "#! unreviewed-blocks\n"));
  ASSERT_TRUE(owned);
  EXPECT_TRUE(owned->ok);
  EXPECT_EQ(owned->text, missing + ", and the stage owns up to it (unreviewed-blocks)");

  const std::optional<ReportLine> all = BlockAccountLine(FixtureGrid(
      testing::kDecoyStage, "#! decoy-block 4 3\n#! survivor-block 3 3\n#! needed-block 6 4\n#! unused-block 10 8\n"));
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
