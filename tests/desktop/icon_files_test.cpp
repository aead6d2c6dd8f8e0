// The icon files the build draws for the desktop: the game's own icon at each
// size of the theme, pixel for pixel, and the same bytes when drawn again.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ui/pictures/pictures.h"

extern char** environ;

namespace pokorin {
namespace {

namespace fs = std::filesystem;

// A size of 48 gives folder/48x48/io.github.pokorin.pokorin.png, so the built icons and the
// redrawn ones are found by the same layout.
fs::path IconFile(const fs::path& folder, int size) {
  return folder / (std::to_string(size) + "x" + std::to_string(size)) / "io.github.pokorin.pokorin.png";
}

// Read in binary so that nothing is translated on the way. A file that cannot be opened gives an
// empty string, not an error.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the tool's own exit status, or -1 when it could not be started or was ended by a signal.
// The two strings are locals because argv needs writable characters that stay alive through the
// spawn.
int RunIconTool(const fs::path& folder) {
  std::string program = POKORIN_ICON_TOOL;
  std::string target = folder.string();
  char* argv[] = {program.data(), target.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class IconFileTest : public ::testing::TestWithParam<int> {};

TEST_P(IconFileTest, ShowsTheGamesIconAtItsSize) {
  const int size = GetParam();
  const QImage file(QString::fromStdString(IconFile(POKORIN_ICON_DIR, size).string()));
  ASSERT_FALSE(file.isNull());
  EXPECT_EQ(file.size(), QSize(size, size));
  // QImage counts pictures of different formats as unequal, so both sides are brought to ARGB32
  // before they are compared.
  const QImage icon = pictures::Icon(size).convertToFormat(QImage::Format_ARGB32);
  EXPECT_TRUE(file.convertToFormat(QImage::Format_ARGB32) == icon) << "the file differs from Icon(" << size << ")";
  // Transparent around the figure, so it sits on any panel.
  EXPECT_EQ(file.pixelColor(0, 0).alpha(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconFileTest, ::testing::ValuesIn(pictures::kIconSizes));

TEST(IconFiles, DrawnAgainGiveTheSameBytes) {
  const fs::path again = fs::path(::testing::TempDir()) / ("icons_again_" + std::to_string(getpid()));
  // A folder left by an earlier process with the same id could hold old icons that would pass for
  // newly drawn ones.
  fs::remove_all(again);
  ASSERT_EQ(RunIconTool(again), 0);
  for (const int size : pictures::kIconSizes) {
    const std::string built = Bytes(IconFile(POKORIN_ICON_DIR, size));
    // Two missing files would both read as empty and compare equal, so the built one must have
    // content first.
    EXPECT_FALSE(built.empty()) << size;
    EXPECT_EQ(Bytes(IconFile(again, size)), built) << size;
  }
  fs::remove_all(again);
}

}  // namespace
}  // namespace pokorin
