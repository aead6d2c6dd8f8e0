#include "tools/checks/stage_grid.h"

#include <charconv>
#include <sstream>

#include "content/stage_store.h"
#include "core/stage_progression.h"

namespace pokorin::tools {

namespace {

std::string LineError(int line_number, const std::string& reason) {
  return "line " + std::to_string(line_number) + ": " + reason;
}

// Parses "a b c ..." strictly: single spaces, digits only.
std::optional<std::string> ParseRow(const std::string& line,
                                    std::array<std::uint8_t, kBoardColumns>& row) {
  std::size_t pos = 0;
  int count = 0;
  while (pos <= line.size()) {
    const std::size_t end = std::min(line.find(' ', pos), line.size());
    const std::string field = line.substr(pos, end - pos);
    if (field.empty()) return "codes must be separated by single spaces";
    int value = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || ptr != field.data() + field.size()) {
      return "\"" + field + "\" is not a cell code";
    }
    if (value < 0 || value > LastBlock) return "code " + field + " is out of range (0..25)";
    if (count == kBoardColumns) return "more than 12 codes in a row";
    row[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(value);
    if (end == line.size()) break;
    pos = end + 1;
  }
  if (count < kBoardColumns) return "only " + std::to_string(count) + " codes in a row, 12 expected";
  return std::nullopt;
}

}  // namespace

ParseResult ParseStageText(const std::string& text) {
  ParseResult result;
  std::istringstream in(text);
  std::string line;
  int line_number = 0;
  StageGrid* current = nullptr;
  int rows = 0;
  std::vector<Promise> leading;  // promises above the first stage
  auto fail = [&](const std::string& reason) {
    result.stages.clear();
    result.error = LineError(line_number, reason);
    return result;
  };
  while (std::getline(in, line)) {
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("#!", 0) == 0) {
      auto parsed = ParsePromise(std::string_view(line).substr(2), line_number);
      if (auto* error = std::get_if<std::string>(&parsed)) return fail(*error);
      (current ? current->promises : leading).push_back(std::get<Promise>(parsed));
      continue;
    }
    if (!line.empty() && line[0] == '#') continue;
    if (line.empty()) {
      if (current && rows < kBoardRows) {
        return fail("stage " + std::to_string(current->number) + " has only " +
                    std::to_string(rows) + " rows, 10 expected");
      }
      continue;
    }
    if (line.rfind("stage ", 0) == 0) {
      if (current && rows < kBoardRows) {
        return fail("stage " + std::to_string(current->number) + " has only " +
                    std::to_string(rows) + " rows, 10 expected");
      }
      const std::string number_text = line.substr(6);
      int number = 0;
      const auto [ptr, ec] =
          std::from_chars(number_text.data(), number_text.data() + number_text.size(), number);
      if (ec != std::errc() || ptr != number_text.data() + number_text.size() || number_text.empty()) {
        return fail("\"" + number_text + "\" is not a stage number");
      }
      if (!IsStageNumber(number)) return fail("stage " + number_text + " does not exist (1..35)");
      for (const StageGrid& seen : result.stages) {
        if (seen.number == number) return fail("stage " + number_text + " appears twice");
      }
      result.stages.push_back(StageGrid{number, {}, {}});
      current = &result.stages.back();
      if (result.stages.size() == 1) current->promises = std::move(leading);
      rows = 0;
      continue;
    }
    if (!current) return fail("expected \"stage N\" before the rows");
    if (rows == kBoardRows) {
      return fail("stage " + std::to_string(current->number) + " has more than 10 rows");
    }
    if (auto error = ParseRow(line, current->cells[static_cast<std::size_t>(rows)])) {
      return fail(*error);
    }
    ++rows;
  }
  if (current && rows < kBoardRows) {
    ++line_number;
    return fail("stage " + std::to_string(current->number) + " has only " + std::to_string(rows) +
                " rows, 10 expected");
  }
  if (result.stages.empty()) {
    result.error = "no stage found";
  }
  return result;
}

std::string FormatGridRows(const StageGrid& grid) {
  std::string out;
  for (int y = 1; y <= kBoardRows; ++y) {
    for (int x = 1; x <= kBoardColumns; ++x) {
      if (x > 1) out += ' ';
      out += std::to_string(grid.at(x, y));
    }
    out += '\n';
  }
  return out;
}

std::string FormatStage(const StageGrid& grid) {
  return "stage " + std::to_string(grid.number) + "\n" + FormatGridRows(grid);
}

StageGrid StoredStage(int number) {
  StageGrid grid{number, {}, {}};
  for (int y = 1; y <= kBoardRows; ++y) {
    for (int x = 1; x <= kBoardColumns; ++x) grid.at(x, y) = StageStore(number, x, y);
  }
  return grid;
}

GameState StateFromGrid(const StageGrid& grid) {
  GameState state;
  state.CurrentStage = static_cast<std::uint8_t>(grid.number);
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      const auto code = static_cast<CellCode>(grid.at(x, y));
      state.Board(x, y) = code;
      if (code == PlayerCell) {
        state.PlayerX = static_cast<std::int16_t>(x);
        state.PlayerY = static_cast<std::int16_t>(y);
      }
    }
  }
  return state;
}

StageGrid GridFromState(const GameState& state, int number) {
  StageGrid grid{number, {}, {}};
  for (int y = 1; y <= kBoardRows; ++y) {
    for (int x = 1; x <= kBoardColumns; ++x) grid.at(x, y) = state.Board(x, y);
  }
  return grid;
}

}  // namespace pokorin::tools
