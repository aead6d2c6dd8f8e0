/*
 * Turns stage text into a list of stages, one line at a time, and gives up at the first bad line.
 * Both entry points cut their input into lines, pass them to the reader and collect the outcome
 * through Result. The reader fills the stage at the back of its list, with a count of that stage's
 * rows telling where the next row goes and whether the stage may end. A failure empties the list
 * and leaves a reason that makes later calls fail too, so stages and an error never come back
 * together.
 */
#include "content/stage_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <istream>

#include "content/shown_bytes.h"
#include "core/stage_progression.h"

namespace pokorin {

namespace {

std::string Quoted(std::string_view bytes) { return "\"" + ShowBytes(bytes) + "\""; }

bool StartsWith(std::string_view line, std::string_view prefix) { return line.substr(0, prefix.size()) == prefix; }

// Parses "a b c ..." strictly: single spaces, digits only.
std::optional<std::string> ParseRow(std::string_view line, std::array<std::uint8_t, kBoardColumns>& row) {
  std::size_t pos = 0;
  int count = 0;
  // The test is <= so that a trailing space is caught: after "1 2 " pos equals the size, and one
  // more turn finds an empty field.
  while (pos <= line.size()) {
    const std::size_t end = std::min(line.find(' ', pos), line.size());
    const std::string_view field = line.substr(pos, end - pos);
    if (field.empty()) return "codes must be separated by single spaces";
    int value = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars takes a minus sign, so "-1" gets the range error below, while "1x" stops short of
    // the field's end and an overflowing number sets ec; both are refused here.
    if (ec != std::errc() || ptr != field.data() + field.size()) return Quoted(field) + " is not a cell code";
    if (value < 0 || value > LastBlock) return "code " + std::string(field) + " is out of range (0..25)";
    // Tested before the write, so a thirteenth code never lands past the end of the row.
    if (count == kBoardColumns) return "more than 12 codes in a row";
    row[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(value);
    if (end == line.size()) break;
    pos = end + 1;
  }
  if (count < kBoardColumns) return "only " + std::to_string(count) + " codes in a row, 12 expected";
  return std::nullopt;
}

}  // namespace

bool StageTextReader::Fail(const std::string& reason) {
  stages_.clear();
  error_ = "line " + std::to_string(line_number_) + ": " + reason;
  return false;
}

// A stage still short of rows ends badly at a blank line, the next stage
// line or the end of the text.
bool StageTextReader::EndOfStage() {
  if (stages_.empty() || rows_ == kBoardRows) return true;
  return Fail("stage " + std::to_string(stages_.back().number) + " has only " + std::to_string(rows_) +
              " rows, 10 expected");
}

bool StageTextReader::ReadPromiseLine(std::string_view text) {
  if (judge_) {
    if (std::optional<std::string> reason = judge_(text)) return Fail(*reason);
  }
  (stages_.empty() ? leading_ : stages_.back().promise_lines).push_back({std::string(text), line_number_});
  return true;
}

bool StageTextReader::ReadStageLine(std::string_view number_text) {
  // The stage before is checked first, so its missing rows are reported at this line even when the
  // new number is bad too.
  if (!EndOfStage()) return false;
  int number = 0;
  const auto [ptr, ec] = std::from_chars(number_text.data(), number_text.data() + number_text.size(), number);
  if (number_text.empty() || ec != std::errc() || ptr != number_text.data() + number_text.size()) {
    return Fail(Quoted(number_text) + " is not a stage number");
  }
  const std::string shown(number_text);
  if (!IsStageNumber(number)) return Fail("stage " + shown + " does not exist (1..35)");
  for (const StageText& seen : stages_) {
    if (seen.number == number) return Fail("stage " + shown + " appears twice");
  }
  stages_.push_back(StageText{number, {}, {}});
  if (stages_.size() == 1) stages_.back().promise_lines = std::move(leading_);
  rows_ = 0;
  return true;
}

bool StageTextReader::Read(std::string_view line) {
  if (error_) return false;
  ++line_number_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.size() > kMaxStageLineBytes) {
    return Fail("longer than " + std::to_string(kMaxStageLineBytes) + " bytes (" + Quoted(line) + ")");
  }
  // "#!" has to be tested before "#", which would match it too and drop the promise as a note.
  if (StartsWith(line, "#!")) return ReadPromiseLine(line.substr(2));
  if (StartsWith(line, "#")) return true;
  if (line.empty()) return EndOfStage();
  if (StartsWith(line, "stage ")) return ReadStageLine(line.substr(6));
  if (stages_.empty()) return Fail("expected \"stage N\" before the rows");
  // Keeps rows_ within the array that the next line indexes.
  if (rows_ == kBoardRows) return Fail("stage " + std::to_string(stages_.back().number) + " has more than 10 rows");
  if (auto reason = ParseRow(line, stages_.back().cells[static_cast<std::size_t>(rows_)])) return Fail(*reason);
  ++rows_;
  return true;
}

bool StageTextReader::Finish() {
  if (error_) return false;
  if (!stages_.empty() && rows_ < kBoardRows) {
    ++line_number_;  // the stage ends on the line after the text
    return EndOfStage();
  }
  if (stages_.empty()) {
    error_ = "no stage found";
    return false;
  }
  return true;
}

namespace {

StageTextResult Result(StageTextReader& reader) {
  if (!reader.Finish()) return {{}, reader.error()};
  return {std::move(reader.stages()), std::nullopt};
}

}  // namespace

StageTextResult ReadStageText(std::string_view text, PromiseJudge judge) {
  StageTextReader reader(std::move(judge));
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (!reader.Read(text.substr(0, end))) break;
    // The min covers a last line without a newline, where end + 1 would pass the end of the text.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return Result(reader);
}

StageTextResult ReadStageStream(std::istream& in, PromiseJudge judge) {
  StageTextReader reader(std::move(judge));
  std::streambuf& bytes = *in.rdbuf();
  std::string line;
  for (;;) {
    line.clear();
    int c = 0;
    // A line that grows past the limit is cut there: the reader refuses it
    // without the rest being read.
    while ((c = bytes.sbumpc()) != std::char_traits<char>::eof() && c != '\n') {
      line.push_back(static_cast<char>(c));
      // A kept '\r' may bring a good line to 4097 bytes; at 4098 it is too long even after Read
      // drops one.
      if (line.size() > kMaxStageLineBytes + 1) break;
    }
    if (c == std::char_traits<char>::eof() && line.empty()) break;
    // A last line without a newline is still read before the loop ends.
    if (!reader.Read(line) || c == std::char_traits<char>::eof()) break;
  }
  return Result(reader);
}

std::string StageFileName(int stage) {
  char name[24];
  std::snprintf(name, sizeof name, "stage%02d.txt", stage);
  return name;
}

}  // namespace pokorin
