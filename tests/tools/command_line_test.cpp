// pokorin-stages as the designers and later checks use it: its output
// formats, exit statuses and error messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/fixture_grids.h"
#include "tests/tools/program_run.h"

namespace pokorin::tools {
namespace {

using testing::RunProgram;
using testing::TempDir;
using ToolRun = testing::ProgramRun;

// Each test runs the program named by POKORIN_STAGES as a separate process and judges it by its
// exit status, standard output and standard error. Input files are first written to the temporary
// directory, and their paths are then passed among the arguments. The tests hold to one scheme of
// statuses: 0 for success, 1 for a failed check, an unsolved stage or unusable input, and 2 for a
// fault in the arguments themselves. Arguments are pasted into the command as they stand, so a
// caller may add a shell redirection.
ToolRun RunTool(const std::string& arguments) {
  const char* tool = std::getenv("POKORIN_STAGES");
  EXPECT_NE(tool, nullptr) << "POKORIN_STAGES names the tool under test";
  return RunProgram(std::string(tool ? tool : "false") + " " + arguments);
}

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::filesystem::path path = TempDir() / name;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // tool is run. A file of the same name from an earlier case is replaced.
  std::ofstream(path) << text;
  return path.string();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Blank lines between others are kept, but the newline that ends the text adds no empty line, so
  // back() is the last line printed.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The three stages whose layouts and best clears the game's design fixes.
TEST(CommandLine, CheckClearsTheGivenStagesAndEachSolutionReplays) {
  const ToolRun run = RunTool("check --stage 1 --stage 12 --stage 17");
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "checked 3 stages: 3 pass, 0 fail");
  // The length of the shortest clear for each stage. A longer solution fails even if it replays.
  const std::map<int, std::size_t> best{{1, 41}, {12, 36}, {17, 44}};
  const std::regex cleared(R"(stage (\d+): cleared in (\d+) moves: ([UDLR]+) \(\d+ states, [0-9.]+ s\))");
  std::map<int, std::string> solutions;
  for (const std::string& line : lines) {
    if (line.rfind("checked ", 0) == 0) continue;
    EXPECT_TRUE(std::regex_search(line, std::regex(R"(^stage (1|12|17): )"))) << line;
    EXPECT_EQ(line.find("FAIL"), std::string::npos) << line;
    std::smatch match;
    if (std::regex_match(line, match, cleared)) {
      // The stated count must agree with the moves actually listed.
      EXPECT_EQ(std::stoul(match[2]), match[3].length()) << line;
      solutions[std::stoi(match[1])] = match[3];
    }
  }
  // A line that doesn't fit the pattern is passed over above, so without this count a changed
  // format would leave the replays below with nothing to check.
  ASSERT_EQ(solutions.size(), 3u) << run.out;
  for (const auto& [stage, moves] : solutions) {
    EXPECT_EQ(moves.size(), best.at(stage)) << "stage " << stage;
    const ToolRun play = RunTool("play " + std::to_string(stage) + " " + moves);
    ASSERT_EQ(play.status, 0) << play.err;
    const std::vector<std::string> played = Lines(play.out);
    // Ten board rows and the verdict.
    ASSERT_EQ(played.size(), 11u) << play.out;
    EXPECT_EQ(played.back(), "cleared at move " + std::to_string(moves.size()));
    // The board the clear leaves: the key shows in the door.
    EXPECT_NE(play.out.find(" 9"), std::string::npos) << play.out;
  }
}

TEST(CommandLine, PlayPrintsTheBoardAfterTheMoves) {
  const ToolRun run = RunTool("play 1 UUL");
  // Moves that don't clear the stage are still a successful run.
  ASSERT_EQ(run.status, 0) << run.err;
  // Stage 1 from (10, 8): up twice to (10, 6), then left is a tree.
  EXPECT_EQ(run.out,
            "0 0 0 0 0 0 0 0 0 0 0 0\n"
            "0 8 0 1 5 1 1 1 0 1 1 0\n"
            "0 1 0 1 1 1 5 1 1 1 1 0\n"
            "0 1 0 10 0 0 0 0 0 1 0 0\n"
            "0 1 0 1 0 1 1 1 0 10 0 0\n"
            "0 1 0 5 1 1 1 0 0 6 0 0\n"
            "0 7 0 1 1 1 1 0 1 1 1 0\n"
            "0 1 0 5 0 10 1 0 1 1 1 0\n"
            "0 1 1 1 0 1 1 0 1 1 1 0\n"
            "0 0 0 0 0 0 0 0 0 0 0 0\n"
            "not cleared\n");
}

TEST(CommandLine, DumpPrintsEveryStageInTheStageFileForm) {
  const ToolRun run = RunTool("dump");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // Each stage takes a heading and ten rows, with a blank line between stages but none after the
  // last: 35 * 11 + 34 = 419.
  ASSERT_EQ(lines.size(), 35u * 12 - 1);
  // Exactly twelve codes from 0 to 25, parted by single spaces, with nothing after the last.
  const std::regex row(R"(^(\d|1\d|2[0-5])( (\d|1\d|2[0-5])){11}$)");
  for (int stage = 1; stage <= 35; ++stage) {
    // Stage 12, for example, has its heading at index 132, its rows at 133 to 142 and its blank
    // line at 143.
    const std::size_t first = static_cast<std::size_t>(stage - 1) * 12;
    EXPECT_EQ(lines[first], "stage " + std::to_string(stage));
    for (std::size_t r = 1; r <= 10; ++r) EXPECT_TRUE(std::regex_match(lines[first + r], row)) << lines[first + r];
    if (stage < 35) {
      EXPECT_EQ(lines[first + 11], "");
    }
  }
  // Stage 12 as the game's design gives it.
  const std::string stage12 =
      "stage 12\n"
      "0 0 0 0 0 0 0 0 0 0 0 0\n"
      "0 0 0 1 1 1 1 1 1 0 0 0\n"
      "0 0 1 1 1 1 1 14 1 1 0 0\n"
      "0 1 1 1 1 1 1 1 1 1 1 0\n"
      "0 4 0 0 0 0 0 1 1 1 0 0\n"
      "0 1 0 1 1 0 1 0 4 0 1 0\n"
      "0 0 0 1 1 0 1 0 1 0 1 0\n"
      "0 0 0 7 1 0 1 1 1 1 1 0\n"
      "0 8 1 1 1 0 1 1 6 1 1 0\n"
      "0 0 0 0 0 0 0 0 0 0 0 0\n";
  // The blank lines on both sides are part of the search, so a missing or extra row at either end
  // of the stage would not pass.
  EXPECT_NE(run.out.find("\n\n" + stage12 + "\n"), std::string::npos);
}

TEST(CommandLine, CheckFileReportsEachPromiseAndFailsOnABrokenOne) {
  // The gate clears in seven moves and only by way of a switch, so the first promise holds and the
  // second is broken.
  const std::string file = WriteFile("gate.txt", std::string(testing::kGateStage) +
                                                     "#! needs-switches\n#! min-moves 8\n");
  const ToolRun run = RunTool("check --file " + file);
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(run.out.find("\nstage 14: needs-switches: no clear without stepping onto a switch ("),
            std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nstage 14: FAIL min-moves 8: the shortest clear takes 7 moves, fewer than 8\n"),
            std::string::npos) << run.out;
  // The totals count stages, not promises: one broken promise fails the stage, though the other
  // was kept.
  EXPECT_EQ(lines.back(), "checked 1 stages: 0 pass, 1 fail");
}

// The message is what follows "pokorin-stages: " and the file's path. The first test using it
// compares only the beginning, the huge-file test the whole of standard error.
struct BadFile {
  const char* what;
  std::string text;
  std::string message;
};

TEST(CommandLine, CheckFileRefusesBadInputNamingTheLine) {
  const std::string rows(testing::kGateStage);
  const BadFile cases[] = {
      {"malformed promise", rows + "#! trap 6\n", "line 12: trap takes a cell (trap X Y), but 1 value(s) follow"},
      {"short row", "stage 3\n0 0 0\n", "line 2: only 3 codes in a row, 12 expected"},
      {"missing rows", "stage 3\n0 0 0 0 0 0 0 0 0 0 0 0\n", "line 3: stage 3 has only 1 rows, 10 expected"},
      {"binary junk", std::string("stage 3\n\x01\x02\xff\n", 12), "line 2: "},
  };
  for (const BadFile& c : cases) {
    const std::string file = WriteFile("bad.txt", c.text);
    const ToolRun run = RunTool("check --file " + file);
    EXPECT_EQ(run.status, 1) << c.what;
    // The file is refused before anything is reported about its stages.
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(run.err.rfind("pokorin-stages: " + file + ": " + c.message, 0), 0u) << c.what << ": " << run.err;
  }
  const ToolRun missing = RunTool("check --file " + (TempDir() / "no-such-file.txt").string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

// A huge file is judged by its first bad line: a sparse file of 1 GiB
// stands in for one, and a CPU limit of 3 s catches a tool that reads it
// whole before it looks.
TEST(CommandLine, CheckFileStopsAtTheFirstBadLineOfAHugeFile) {
  const BadFile cases[] = {
      {"nothing but NUL bytes", "", "line 1: longer than 4096 bytes (\"" + [] {
         std::string nuls;
         // The message spells each NUL byte as four visible characters, so the forty bytes it
         // quotes become 160.
         for (int i = 0; i < 40; ++i) nuls += "\\x00";
         return nuls;
       }() + "...\")\n"},
      {"a bad row, then NUL bytes", "stage 3\n\x01junk\n", "line 2: \"\\x01junk\" is not a cell code\n"},
  };
  for (const BadFile& c : cases) {
    const std::string file = WriteFile("huge.txt", c.text);
    // Growing the file fills it with NUL bytes. In the first case that makes a single line of 1
    // GiB with no newline to end it.
    std::filesystem::resize_file(file, std::uintmax_t{1} << 30);
    // The limit has to be set in the shell before the tool starts, hence no RunTool here; exec
    // then puts the tool in the shell's place, under that limit.
    const ToolRun run = RunProgram(std::string("ulimit -t 3; exec ") + std::getenv("POKORIN_STAGES") +
                                   " check --file " + file);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, "pokorin-stages: " + file + ": " + c.message) << c.what;
    EXPECT_EQ(run.err.find('\0'), std::string::npos) << c.what;
    std::filesystem::remove(file);
  }
}

TEST(CommandLine, StagesAskedForAreOneToThirtyFiveAndInTheFile) {
  // No file could hold stage 36, so this is an argument error with status 2. Stage 3 below is a
  // valid number that this file lacks, which gives status 1.
  const ToolRun unknown = RunTool("check --stage 36");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err.rfind("pokorin-stages: there is no stage 36: stages are 1 to 35\n", 0), 0u) << unknown.err;

  const std::string file = WriteFile("gate.txt", testing::kGateStage);
  const ToolRun absent = RunTool("check --file " + file + " --stage 3");
  EXPECT_EQ(absent.status, 1);
  EXPECT_EQ(absent.out, "");
  EXPECT_EQ(absent.err, "pokorin-stages: " + file + " has no stage 3\n");
  // An absent stage doesn't stop the check of one that is present.
  const ToolRun one_absent = RunTool("check --file " + file + " --stage 14 --stage 3");
  EXPECT_NE(one_absent.out.find("\nchecked 1 stages: "), std::string::npos) << one_absent.out;
  EXPECT_EQ(one_absent.err, "pokorin-stages: " + file + " has no stage 3\n");
}

// More moves than one argument may hold: a million steps up and down, then
// stage 1's shortest clear, from a file and from standard input.
TEST(CommandLine, PlayReadsMovesFromAFileOrStandardInput) {
  const ToolRun solve = RunTool("solve 1");
  ASSERT_EQ(solve.status, 0) << solve.err;
  const std::string clear = solve.out.substr(0, solve.out.find('\n'));
  std::string moves;
  // Each pair steps up and back down, leaving the player at the start so that the clear still
  // works. Every fortieth pair is lower case and ends its line, so both cases and line breaks
  // inside the moves must be accepted.
  for (int i = 0; i < 500000; ++i) moves += i % 40 == 39 ? "ud\n" : "UD";
  const std::string file = WriteFile("moves.txt", moves + clear + "\r\n");
  const std::string expected = "cleared at move " + std::to_string(1000000 + clear.size()) + "\n";
  for (const std::string& arguments : {"play 1 --moves-file " + file, "play 1 - <" + file}) {
    const ToolRun run = RunTool(arguments);
    ASSERT_EQ(run.status, 0) << arguments << ": " << run.err;
    // A shorter output would make the offset below wrap around and substr throw.
    ASSERT_GE(run.out.size(), expected.size());
    EXPECT_EQ(run.out.substr(run.out.size() - expected.size()), expected) << arguments;
  }

  const std::string bad = WriteFile("bad-moves.txt", std::string("UU\nL\0R\n", 7));
  for (const auto& [arguments, name] : {std::pair{"play 1 --moves-file " + bad, bad},
                                        std::pair{"play 1 - <" + bad, std::string("standard input")}}) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_EQ(run.err, "pokorin-stages: " + name + ": line 2: \"\\x00\" is not a move (U D L R)\n") << arguments;
  }
  const ToolRun missing = RunTool("play 1 --moves-file " + (TempDir() / "no-such-moves.txt").string());
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

TEST(CommandLine, SolveAndArgumentErrors) {
  const ToolRun solve = RunTool("solve 17");
  EXPECT_EQ(solve.status, 0);
  EXPECT_TRUE(std::regex_match(solve.out, std::regex("[UDLR]{44}\n44 moves, \\d+ states searched\n"))) << solve.out;

  const std::string stuck = WriteFile("stuck.txt", testing::kStuckKeyStage);
  // The key never moves, so a state is just where the player stands: (3, 2), (4, 2) and (2, 3) to
  // (5, 3), six in all.
  const ToolRun cannot = RunTool("solve 14 --file " + stuck);
  EXPECT_EQ(cannot.status, 1);
  EXPECT_EQ(cannot.out, "cannot be cleared (6 states searched)\n");

  const ToolRun limited = RunTool("solve 1 --max-states 10");
  EXPECT_EQ(limited.status, 1);
  // Running into the limit proves nothing about the stage, so the answer differs from "cannot be
  // cleared", though the status is the same.
  EXPECT_EQ(limited.out, "unknown: the search stopped at the state limit of 10\n");

  // A bad move given as an argument ends with status 2, while one read from a file or standard
  // input ends with 1.
  for (const char* arguments : {"", "frobnicate", "play 1 UXD", "play 36 U", "check --max-states many"}) {
    const ToolRun run = RunTool(arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.err.rfind("pokorin-stages: ", 0), 0u) << arguments << ": " << run.err;
  }
}

}  // namespace
}  // namespace pokorin::tools
