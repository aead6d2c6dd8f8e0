// Files judged before they are read: huge files stand in as sparse files,
// which take no disk and no time to make.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "audio/cue_file.h"
#include "audio/whole_file.h"
#include "audio/sounds/cue_sounds.h"
#include "tests/audio/audio_test_support.h"

namespace pokorin {
namespace {

using testing::TempFolder;

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A whole WAV file of `total` bytes, of which all but its 44-byte header is
// the data chunk: the header is written and the rest left a hole.
void SparseWav(const std::string& path, std::uintmax_t total) {
  std::vector<std::uint8_t> header = sounds::CueWavFile("se1");
  header.resize(44);
  Put32(header, 4, static_cast<std::uint32_t>(total - 8));
  Put32(header, 40, static_cast<std::uint32_t>(total - 44));
  testing::WriteBytes(path, header);
  std::filesystem::resize_file(path, total);
}

TEST(CueFileTest, AFileIsJudgedByItsSizeAndHeaderAlone) {
  TempFolder folder;
  const auto good = sounds::CueWavFile("se3");
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    bool playable;
  };
  const Case cases[] = {
      {"a cue of the game", [&](const std::string& path) { testing::WriteBytes(path, good); }, true},
      {"missing", [](const std::string&) {}, false},
      {"zero bytes", [](const std::string& path) { testing::WriteBytes(path, {}); }, false},
      {"text", [](const std::string& path) { testing::WriteBytes(path, {'n', 'o', 'p', 'e', '\n'}); }, false},
      {"cut off in its data",
       [&](const std::string& path) { testing::WriteBytes(path, {good.begin(), good.begin() + 400}); }, false},
      {"a header without data",
       [&](const std::string& path) { testing::WriteBytes(path, {good.begin(), good.begin() + 36}); }, false},
      {"a directory", [](const std::string& path) { std::filesystem::create_directories(path); }, false},
      {"exactly the largest cue", [](const std::string& path) { SparseWav(path, kMaxCueFileBytes); }, true},
      {"a byte over the largest cue", [](const std::string& path) { SparseWav(path, kMaxCueFileBytes + 1); }, false},
      {"a whole WAV of 1 GiB", [](const std::string& path) { SparseWav(path, std::uintmax_t{1} << 30); }, false},
      // The size field of a RIFF chunk cannot say more than 4 GiB.
      {"8 GiB whose data chunk claims 4 GiB",
       [](const std::string& path) { SparseWav(path, std::uintmax_t{8} << 30); }, false},
  };
  for (const Case& c : cases) {
    const std::string path = folder.File(std::string(c.name) + ".wav");
    c.make(path);
    EXPECT_EQ(IsPlayableCueFile(path), c.playable) << c.name;
  }
}

TEST(WholeFileTest, AFileOverTheLimitIsRefusedUnread) {
  TempFolder folder;
  const std::string small = folder.File("small");
  testing::WriteBytes(small, {1, 2, 3});
  const std::string huge = folder.File("huge");
  SparseWav(huge, std::uintmax_t{1} << 30);
  EXPECT_EQ(ReadWholeFile(small, 3), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(ReadWholeFile(small, 2), std::nullopt);
  EXPECT_EQ(ReadWholeFile(huge, 1 << 20), std::nullopt);
}

}  // namespace
}  // namespace pokorin
