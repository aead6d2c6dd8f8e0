// Reading stage files: the grid rows, the stage lines and the #! promises.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/stage_promise_lines.h"
#include "content/stage_store.h"
#include "tools/checks/promises.h"
#include "tools/checks/stage_grid.h"
#include "tools/checks/stored_promises.h"

namespace pokorin::tools {
namespace {

const std::string kRow = "0 0 0 0 0 0 0 0 0 0 0 0\n";
const std::string kPlayerRow = "0 6 7 8 1 1 1 1 1 1 1 0\n";

std::string Rows(int count) {
  std::string rows;
  for (int i = 0; i < count; ++i) rows += i == 1 ? kPlayerRow : kRow;
  return rows;
}

std::string Stage(int number, const std::string& rows = Rows(10)) {
  return "stage " + std::to_string(number) + "\n" + rows;
}

TEST(StageText, ReadsStagesWithNotesAndPromises) {
  const std::string text = "# a note\n#! min-moves 3\n" + Stage(4) + "#! trap 2 2\n\n" + Stage(9) +
                           "#! fatal-move 12 10 L\r\n";
  const ParseResult parsed = ParseStageText(text);
  // gtest evaluates the streamed part only when the assertion fails, so the error is dereferenced
  // only when there is one.
  ASSERT_FALSE(parsed.error) << *parsed.error;
  ASSERT_EQ(parsed.stages.size(), 2u);
  EXPECT_EQ(parsed.stages[0].number, 4);
  // at() takes the column first and counts from 1: the second row is kPlayerRow, with 6 in column
  // 2 and 8 in column 4.
  EXPECT_EQ(parsed.stages[0].at(2, 2), 6);
  EXPECT_EQ(parsed.stages[0].at(4, 2), 8);
  EXPECT_EQ(parsed.stages[1].number, 9);
  // Promises above the first stage line belong to the first stage; the rest
  // to the stage line above them.
  ASSERT_EQ(parsed.stages[0].promises.size(), 2u);
  EXPECT_EQ(parsed.stages[0].promises[0].kind, PromiseKind::kMinMoves);
  EXPECT_EQ(parsed.stages[0].promises[0].line, 2);
  EXPECT_EQ(parsed.stages[0].promises[1].kind, PromiseKind::kTrap);
  ASSERT_EQ(parsed.stages[1].promises.size(), 1u);
  EXPECT_EQ(parsed.stages[1].promises[0].kind, PromiseKind::kFatalMove);
  EXPECT_EQ(parsed.stages[1].promises[0].x, 12);
  // This promise line ends in a carriage return and a newline; the direction still reads as L, so
  // the carriage return is not taken as part of the last value.
  EXPECT_EQ(parsed.stages[1].promises[0].direction, Left);
}

struct BadText {
  const char* what;
  std::string text;
  std::string error;  // the whole message, line included
};

// gtest calls this to show a parameter. Only the short name goes out, since some of the texts hold
// NUL and control bytes or run to thousands of characters.
void PrintTo(const BadText& c, std::ostream* out) { *out << c.what; }

class BadStageText : public ::testing::TestWithParam<BadText> {};

TEST_P(BadStageText, IsRefusedNamingTheLine) {
  const ParseResult parsed = ParseStageText(GetParam().text);
  ASSERT_TRUE(parsed.error) << GetParam().what;
  EXPECT_EQ(*parsed.error, GetParam().error) << GetParam().what;
  // An error leaves no stages at all, even when good ones came before it: in the "stage twice"
  // case the first stage 5 is complete, yet it is not handed back.
  EXPECT_TRUE(parsed.stages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadStageText,
    ::testing::Values(
        BadText{"short row", Stage(3, kRow + "0 0 0\n" + Rows(8)), "line 3: only 3 codes in a row, 12 expected"},
        BadText{"long row", Stage(3, kRow + "0 0 0 0 0 0 0 0 0 0 0 0 0\n" + Rows(8)),
                "line 3: more than 12 codes in a row"},
        BadText{"code out of range", Stage(3, kRow + "0 26 0 0 0 0 0 0 0 0 0 0\n" + Rows(8)),
                "line 3: code 26 is out of range (0..25)"},
        BadText{"negative code", Stage(3, Rows(4) + "0 -1 0 0 0 0 0 0 0 0 0 0\n" + Rows(5)),
                "line 6: code -1 is out of range (0..25)"},
        BadText{"not a number", Stage(3, kRow + "0 x 0 0 0 0 0 0 0 0 0 0\n" + Rows(8)),
                "line 3: \"x\" is not a cell code"},
        BadText{"double space", Stage(3, kRow + "0  0 0 0 0 0 0 0 0 0 0 0\n" + Rows(8)),
                "line 3: codes must be separated by single spaces"},
        BadText{"trailing space", Stage(3, kRow + "0 0 0 0 0 0 0 0 0 0 0 0 \n" + Rows(8)),
                "line 3: codes must be separated by single spaces"},
        BadText{"unknown stage", Stage(36), "line 1: stage 36 does not exist (1..35)"},
        BadText{"stage zero", Stage(0), "line 1: stage 0 does not exist (1..35)"},
        BadText{"stage not a number", "stage seven\n" + Rows(10), "line 1: \"seven\" is not a stage number"},
        BadText{"stage twice", Stage(5) + "\n" + Stage(5), "line 13: stage 5 appears twice"},
        BadText{"rows missing at the end", Stage(5, Rows(7)), "line 9: stage 5 has only 7 rows, 10 expected"},
        BadText{"rows missing before the next stage", Stage(5, Rows(9)) + Stage(6),
                "line 11: stage 5 has only 9 rows, 10 expected"},
        BadText{"too many rows", Stage(5, Rows(11)), "line 12: stage 5 has more than 10 rows"},
        BadText{"blank line inside a stage", Stage(4, Rows(5) + "\n" + Rows(5)),
                "line 7: stage 4 has only 5 rows, 10 expected"},
        BadText{"indented note", Stage(4, Rows(5) + "  # a note\n" + Rows(5)),
                "line 7: codes must be separated by single spaces"},
        BadText{"NUL bytes in the stage line", std::string("stage \0\0\n", 9) + Rows(10),
                "line 1: \"\\x00\\x00\" is not a stage number"},
        BadText{"control and high bytes in a row", Stage(3, kRow + "0 \x1b[2J\xff 0 0 0 0 0 0 0 0 0 0\n" + Rows(8)),
                "line 3: \"\\x1b[2J\\xff\" is not a cell code"},
        BadText{"line too long", std::string(5000, '0') + "\n",
                "line 1: longer than 4096 bytes (\"" + std::string(40, '0') + "...\")"},
        BadText{"NUL byte in a promise", Stage(5) + std::string("#! tr\0p 6 6\n", 13),
                "line 12: unknown promise \"tr\\x00p\" (known: trap, needs-switch, needs-switches, "
                "decisive-switch, needs-block-collision, needs-pest-cleared, unused-block, survivor-block, "
                "fatal-first-push, fatal-collision, fatal-move, min-moves, max-moves, needed-block, decoy-block, decoy-wall, "
                "unreviewed-blocks, hint-before-decision)"},
        BadText{"rows before any stage", Rows(10), "line 1: expected \"stage N\" before the rows"},
        BadText{"unknown promise", Stage(5) + "#! tarp 6 6\n",
                "line 12: unknown promise \"tarp\" (known: trap, needs-switch, needs-switches, "
                "decisive-switch, needs-block-collision, needs-pest-cleared, unused-block, survivor-block, "
                "fatal-first-push, fatal-collision, fatal-move, min-moves, max-moves, needed-block, decoy-block, decoy-wall, "
                "unreviewed-blocks, hint-before-decision)"},
        BadText{"empty promise", "#!\n" + Stage(5), "line 1: empty promise after #!"},
        BadText{"promise cell off the board", Stage(5) + "#! trap 13 2\n",
                "line 12: (13, 2) is off the board (x 1..12, y 1..10)"},
        BadText{"promise cell at zero", Stage(5) + "#! needs-switch 3 0\n",
                "line 12: (3, 0) is off the board (x 1..12, y 1..10)"},
        BadText{"promise with too few values", Stage(5) + "#! survivor-block 6\n",
                "line 12: survivor-block takes a cell (survivor-block X Y), but 1 value(s) follow"},
        BadText{"promise with too many values", Stage(5) + "#! needs-switches 3 4\n",
                "line 12: needs-switches takes nothing after its name, but 2 value(s) follow"},
        BadText{"promise cell not a number", Stage(5) + "#! unused-block 2 b\n",
                "line 12: \"b\" is not a row number"},
        BadText{"promise direction unknown", Stage(5) + "#! fatal-move 2 2 X\n",
                "line 12: \"X\" is not a direction (U, D, L or R)"},
        BadText{"promise direction missing", Stage(5) + "#! fatal-move 2 2\n",
                "line 12: fatal-move takes a cell and a direction (fatal-move X Y D), but 2 value(s) follow"},
        BadText{"promise count zero", Stage(5) + "#! min-moves 0\n",
                "line 12: min-moves takes a number of moves (min-moves N), and \"0\" is not a whole number of "
                "at least 1"},
        BadText{"promise count not a number", Stage(5) + "#! max-moves -4\n",
                "line 12: max-moves takes a number of moves (max-moves N), and \"-4\" is not a whole number "
                "of at least 1"}),
    [](const ::testing::TestParamInfo<BadText>& info) {
      // gtest accepts only letters, digits and underscores in a parameter name and wants each name
      // once, so a new case needs a `what` of plain words that no other case uses.
      std::string name = info.param.what;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

// The game's store and the checker's promises are built from the stage
// files through the one reader: each file reads back as what is built in.
TEST(StageText, BuiltInStagesAreTheStageFiles) {
  // Has to run before the StoredStage calls in the loop, which read the store.
  BuildStageStore();
  for (int stage = 1; stage <= kStageCount; ++stage) {
    std::ifstream in(std::string(POKORIN_STAGE_DIR) + "/" + StageFileName(stage), std::ios::binary);
    ASSERT_TRUE(in) << stage;
    const ParseResult parsed = ReadStageFile(in);
    ASSERT_FALSE(parsed.error) << stage << ": " << *parsed.error;
    // Each file must hold exactly one stage. The assertion stops the test before stages[0] is used
    // on an empty list.
    ASSERT_EQ(parsed.stages.size(), 1u);
    EXPECT_EQ(parsed.stages[0].cells, StoredStage(stage).cells) << stage;
    const StoredPromises stored = StoredStagePromises(stage);
    EXPECT_FALSE(stored.error) << *stored.error;
    EXPECT_EQ(stored.promises, parsed.stages[0].promises) << stage;
  }
  // One past the last stage: a number outside the range gives no lines.
  EXPECT_TRUE(BuiltInPromiseLines(36).empty());
}

// Notes alone are well formed, so no single line is at fault and the message names none.
TEST(StageText, EmptyFileHasNoStage) {
  const ParseResult parsed = ParseStageText("# only a note\n");
  ASSERT_TRUE(parsed.error);
  EXPECT_EQ(*parsed.error, "no stage found");
}

// A file is read a line at a time: the same text from a stream reads the
// same, and a bad line ends the reading there, whatever follows it.
TEST(StageText, StreamReadsLikeTextAndStopsAtTheFirstBadLine) {
  // The carriage return and the blank line between the stages check that both readers treat line
  // ends alike.
  const std::string text = Stage(4) + "#! trap 2 2\r\n\n" + Stage(9);
  std::istringstream whole(text);
  const ParseResult streamed = ReadStageFile(whole);
  const ParseResult parsed = ParseStageText(text);
  ASSERT_FALSE(streamed.error) << *streamed.error;
  ASSERT_EQ(streamed.stages.size(), 2u);
  EXPECT_EQ(streamed.stages[1].cells, parsed.stages[1].cells);
  EXPECT_EQ(streamed.stages[0].promises, parsed.stages[0].promises);

  std::istringstream bad(Stage(4) + "junk\n" + std::string(1 << 20, 'x'));
  const ParseResult stopped = ReadStageFile(bad);
  ASSERT_TRUE(stopped.error);
  // The row count is checked before the codes are: "junk" is refused as an eleventh row, not as a
  // bad cell code.
  EXPECT_EQ(*stopped.error, "line 12: stage 4 has more than 10 rows");
  // The 5 is the length of "junk" and its newline, so the stream stands exactly behind the bad
  // line with nothing of the long tail consumed. A reader that fetched blocks ahead would fail
  // here, and so would one that left the stream in a failed state, since tellg then returns -1.
  EXPECT_EQ(bad.tellg(), static_cast<std::streamoff>(Stage(4).size() + 5));
}

// `expected` lists kind, x, y, direction, number of moves and line. Values a form does not take
// must stay 0, as the comparison covers them too: "min-moves 30" gives 0, 0, 0, 30, and
// "fatal-move 2 6 U" gives 2, 6, Up, 0.
struct PromiseText {
  std::string text;
  Promise expected;
  std::string described;
};

TEST(Promises, EveryFormReadsAndDescribesItself) {
  // Spacing is looser here than in the grid rows: a leading space, a tab or doubled spaces between
  // values are accepted, and the description comes out in one fixed form whatever the spacing was.
  const PromiseText cases[] = {
      {"trap 6 6", {PromiseKind::kTrap, 6, 6, 0, 0, 7}, "trap (6, 6)"},
      {" needs-switch 1 10", {PromiseKind::kNeedsSwitch, 1, 10, 0, 0, 7}, "needs-switch (1, 10)"},
      {"needs-switches", {PromiseKind::kNeedsSwitches, 0, 0, 0, 0, 7}, "needs-switches"},
      {"decisive-switch 12 1", {PromiseKind::kDecisiveSwitch, 12, 1, 0, 0, 7}, "decisive-switch (12, 1)"},
      {"needs-block-collision", {PromiseKind::kNeedsBlockCollision, 0, 0, 0, 0, 7}, "needs-block-collision"},
      {"needs-pest-cleared", {PromiseKind::kNeedsPestCleared, 0, 0, 0, 0, 7}, "needs-pest-cleared"},
      {"unused-block 3 4", {PromiseKind::kUnusedBlock, 3, 4, 0, 0, 7}, "unused-block (3, 4)"},
      {"survivor-block 2 9", {PromiseKind::kSurvivorBlock, 2, 9, 0, 0, 7}, "survivor-block (2, 9)"},
      {"fatal-first-push 7 8", {PromiseKind::kFatalFirstPush, 7, 8, 0, 0, 7}, "fatal-first-push (7, 8)"},
      {"fatal-collision", {PromiseKind::kFatalCollision, 0, 0, 0, 0, 7}, "fatal-collision"},
      {"fatal-move 2 6 U", {PromiseKind::kFatalMove, 2, 6, Up, 0, 7}, "fatal-move (2, 6) U"},
      {"fatal-move  2\t6  D", {PromiseKind::kFatalMove, 2, 6, Down, 0, 7}, "fatal-move (2, 6) D"},
      {"min-moves 30", {PromiseKind::kMinMoves, 0, 0, 0, 30, 7}, "min-moves 30"},
      {"max-moves 120", {PromiseKind::kMaxMoves, 0, 0, 0, 120, 7}, "max-moves 120"},
  };
  for (const PromiseText& c : cases) {
    // The text is what follows the #! mark. The 7 is a line number passed in by the caller, and it
    // comes back as the last value of each expected promise.
    const auto parsed = ParsePromise(c.text, 7);
    const Promise* promise = std::get_if<Promise>(&parsed);
    // The variant holds either a promise or an error text. std::get would throw if it held a
    // promise, but the message is evaluated only after the null check has failed, when the text is
    // there.
    ASSERT_NE(promise, nullptr) << c.text << ": " << std::get<std::string>(parsed);
    EXPECT_EQ(*promise, c.expected) << c.text;
    EXPECT_EQ(DescribePromise(*promise), c.described);
  }
}

}  // namespace
}  // namespace pokorin::tools
