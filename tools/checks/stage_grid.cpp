/*
 * Carries a stage between its text, a grid of cell codes and a game state. Promise lines are
 * parsed twice: JudgePromise lets the stage reader refuse bad ones, and Grids then parses them for
 * their values. The other functions go over the cells with coordinates that start at 1.
 */
#include "tools/checks/stage_grid.h"

#include "content/stage_store.h"

namespace pokorin::tools {

namespace {

// Only the verdict matters here and the parsed promise is dropped, so 0 serves as its line number.
std::optional<std::string> JudgePromise(std::string_view text) {
  auto parsed = ParsePromise(text, 0);
  if (auto* reason = std::get_if<std::string>(&parsed)) return *reason;
  return std::nullopt;
}

// The reader has judged every promise line, so each one reads.
ParseResult Grids(StageTextResult read) {
  // The error travels along with whatever stages were read, so a result can hold both.
  ParseResult result{{}, std::move(read.error)};
  for (StageText& stage : read.stages) {
    StageGrid grid{stage.number, stage.cells, {}};
    for (const PromiseLine& line : stage.promise_lines) {
      // std::get throws if the text does not parse, so judging and parsing must go through the
      // same ParsePromise.
      grid.promises.push_back(std::get<Promise>(ParsePromise(line.text, line.line)));
    }
    result.stages.push_back(std::move(grid));
  }
  return result;
}

}  // namespace

ParseResult ParseStageText(std::string_view text) { return Grids(ReadStageText(text, JudgePromise)); }

ParseResult ReadStageFile(std::istream& in) { return Grids(ReadStageStream(in, JudgePromise)); }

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

// Fills in the cells only; the grid has no promises.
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
      // The player is kept twice, as a code on the board and as coordinates. Without a player cell
      // the coordinates keep the values of a fresh GameState.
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
