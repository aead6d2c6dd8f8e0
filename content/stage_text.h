// Stage files as text: a line "stage N", then 10 rows of 12 cell codes
// separated by single spaces. The one reader of content/stages/stageNN.txt:
// the build makes the game's stage lists with it, and the stage checker
// reads stage files and the promises in them with it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/board.h"

namespace pokorin {

using StageCells = std::array<std::array<std::uint8_t, kBoardColumns>, kBoardRows>;

// A "#!" line: the text after the mark, and the number of its line.
struct PromiseLine {
  std::string text;
  int line = 0;

  friend bool operator==(const PromiseLine&, const PromiseLine&) = default;
};

// One stage of a text: its cells, cells[y - 1][x - 1], and its "#!" lines.
struct StageText {
  int number = 0;
  StageCells cells{};
  std::vector<PromiseLine> promise_lines;
};

// The reason the text of a promise (what follows "#!") cannot be read, or
// nothing when it can. The reader itself knows no promise; the checker does.
using PromiseJudge = std::function<std::optional<std::string>(std::string_view text)>;

// The longest line a stage text may hold; a longer one is refused as soon
// as it is seen, so that a huge file costs no more than its first line.
constexpr std::size_t kMaxStageLineBytes = 4096;

// Reads a stage text a line at a time. Lines starting with '#' are notes,
// those starting with "#!" promises; a promise belongs to the stage of the
// nearest "stage N" line above it, or, above the first one, to the text's
// first stage. Blank lines may stand between stages, not inside one.
class StageTextReader {
 public:
  explicit StageTextReader(PromiseJudge judge = nullptr) : judge_(std::move(judge)) {}

  // The next line, without its line break (a trailing '\r' is dropped).
  // False once the text is bad; error() then tells why.
  bool Read(std::string_view line);
  // After the last line; false when the text ends badly.
  bool Finish();

  const std::optional<std::string>& error() const { return error_; }
  std::vector<StageText>& stages() { return stages_; }

 private:
  bool Fail(const std::string& reason);
  bool ReadStageLine(std::string_view number_text);
  bool ReadPromiseLine(std::string_view text);
  bool EndOfStage();

  PromiseJudge judge_;
  std::vector<StageText> stages_;
  std::vector<PromiseLine> leading_;  // promises above the first stage
  int rows_ = 0;
  int line_number_ = 0;
  std::optional<std::string> error_;  // "line N: reason"
};

struct StageTextResult {
  std::vector<StageText> stages;  // empty when the text is bad
  std::optional<std::string> error;
};

// The stages of a whole text.
StageTextResult ReadStageText(std::string_view text, PromiseJudge judge = nullptr);

// The stages of a stream, read line by line, stopping at the first bad line.
StageTextResult ReadStageStream(std::istream& in, PromiseJudge judge = nullptr);

// "stage07.txt", the name of a stage's file in content/stages.
std::string StageFileName(int stage);

}  // namespace pokorin
