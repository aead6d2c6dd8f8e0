// The build's generator reads the stage files with the checker's reader, so
// a file the checker would refuse stops the build instead of building a game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/stage_text.h"
#include "tests/tools/program_run.h"

namespace pokorin::tools {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::ReadAll;
using testing::RunProgram;
using testing::TempDir;

// A copy of content/stages with stage 4's file replaced by `stage4`.
fs::path StageFolder(const std::string& name, const std::string& stage4) {
  const fs::path dir = TempDir() / name;
  fs::create_directories(dir);
  // The "bad" folder is filled again for each case, so the copy has to overwrite; without that
  // option copy_file would throw on the files left by the case before.
  for (int stage = 1; stage <= 35; ++stage) {
    fs::copy_file(fs::path(POKORIN_STAGE_DIR) / StageFileName(stage), dir / StageFileName(stage),
                  fs::copy_options::overwrite_existing);
  }
  // An empty `stage4` keeps the copied file. Otherwise the temporary stream closes at the end of
  // this statement, so the text is written out before the generator starts.
  if (!stage4.empty()) std::ofstream(dir / "stage04.txt", std::ios::binary | std::ios::trunc) << stage4;
  return dir;
}

ProgramRun Generate(const fs::path& dir) {
  return RunProgram(std::string(POKORIN_STAGE_SOURCE_GENERATOR) + " " + dir.string() + " " +
                    (dir / "lists.cpp").string() + " " + (dir / "promises.cpp").string());
}

TEST(StageSourceGenerator, BuildsFromGoodFilesAndStopsAtABadOne) {
  const fs::path good = StageFolder("good", "");
  const ProgramRun built = Generate(good);
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_NE(ReadAll(good / "lists.cpp").find("kStageLists"), std::string::npos);

  const std::string stage4 = ReadAll(good / "stage04.txt");
  const std::size_t sixth_row = [&] {
    std::size_t pos = 0;
    for (int line = 0; line < 6; ++line) pos = stage4.find('\n', pos) + 1;
    return pos;
  }();
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"a blank line among the rows", stage4.substr(0, sixth_row) + "\n" + stage4.substr(sixth_row),
       "line 7: stage 4 has only 5 rows, 10 expected"},
      {"an indented note", stage4.substr(0, sixth_row) + "  # a note\n" + stage4.substr(sixth_row),
       "line 7: codes must be separated by single spaces"},
      {"another stage's number", "stage 5" + stage4.substr(stage4.find('\n')), "holds something other than stage 4 alone"},
  };
  for (const Case& c : cases) {
    const fs::path dir = StageFolder("bad", c.text);
    // Removes output an earlier case may have left, so that the check for a missing list below
    // speaks of this run alone.
    fs::remove(dir / "lists.cpp");
    const ProgramRun run = Generate(dir);
    EXPECT_EQ(run.status, 1) << c.what;
    // The whole of stderr must match: the file's path, the message and one newline. A second
    // complaint would fail the case too.
    EXPECT_EQ(run.err, (dir / "stage04.txt").string() + ": " + c.message + "\n") << c.what;
    EXPECT_FALSE(fs::exists(dir / "lists.cpp")) << c.what;
  }
}

}  // namespace
}  // namespace pokorin::tools
