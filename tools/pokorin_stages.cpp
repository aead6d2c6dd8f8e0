// pokorin-stages: dump, check, solve and replay the game's stages.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "content/hint_table.h"
#include "content/stage_store.h"
#include "core/stage_progression.h"
#include "tools/solver.h"
#include "tools/stage_checks.h"
#include "tools/stage_grid.h"
#include "tools/stored_promises.h"

namespace pokorin::tools {
namespace {

constexpr const char* kUsage =
    "usage: pokorin-stages COMMAND\n"
    "  dump                       print every built-in stage as text\n"
    "  check [--file F] [--stage N]... [--max-states S] [--max-seconds T]\n"
    "                             check the built-in stages, or those of file F\n"
    "  solve N [--file F]         print the shortest clearing moves of stage N\n"
    "  play N MOVES [--file F]    apply MOVES (letters U D L R) from the start of stage N\n";

// Returns the exit status for a bad command line, so a command can end with "return Usage(...)".
// Status 1 is kept for work that fails and 3 for an exception caught in main.
int Usage(const std::string& problem) {
  std::cerr << "pokorin-stages: " << problem << "\n" << kUsage;
  return 2;
}

// Accepts digits only, so signs, spaces and the empty text give nothing, while "007" gives 7.
std::optional<int> ParseNumber(const std::string& text) {
  // Nine digits reach at most 999999999, which fits a 32-bit int, so std::stoi below cannot throw
  // for a number out of range.
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(text);
}

// An empty file means the built-in stages, and an empty stages list means no filter. When error is
// set the other fields may be half filled, so Run looks at it first.
struct Options {
  std::string command;
  std::vector<std::string> positional;
  std::string file;
  std::vector<int> stages;
  SearchLimits limits;
  std::string error;
};

Options ParseOptions(int argc, char** argv) {
  Options options;
  if (argc < 2) {
    options.error = "no command given";
    return options;
  }
  options.command = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument by moving i forward, so the loop does not read the value again as an
    // option. With none left it sets the error and returns an empty text.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        options.error = arg + " needs a value";
        return {};
      }
      return argv[++i];
    };
    if (arg == "--file") {
      // No break is needed after a missing value: it happens only at the last argument, where the
      // loop ends anyway.
      options.file = value();
    } else if (arg == "--stage" || arg == "--max-states" || arg == "--max-seconds") {
      const std::string text = value();
      const auto number = ParseNumber(text);
      // Tested before the number, because a missing value also fails to parse and its "needs a
      // value" would be replaced by the other message.
      if (!options.error.empty()) break;
      if (!number) {
        options.error = arg + " takes a whole number, not \"" + text + "\"";
        break;
      }
      if (arg == "--stage") options.stages.push_back(*number);
      if (arg == "--max-states") options.limits.max_states = static_cast<std::size_t>(*number);
      if (arg == "--max-seconds") options.limits.max_seconds = *number;
    } else if (arg.rfind("--", 0) == 0) {
      options.error = "unknown option " + arg;
      break;
    } else {
      options.positional.push_back(arg);
    }
  }
  return options;
}

// The stages to work on: the built-in ones, with the promises of their
// files, or those of the file given. A built-in stage whose promises cannot
// be read gets the reason in `promise_errors` instead.
bool LoadStages(const Options& options, std::vector<StageGrid>& stages,
                std::vector<std::string>* promise_errors = nullptr) {
  if (options.file.empty()) {
    for (int n = 1; n <= kStageCount; ++n) {
      stages.push_back(StoredStage(n));
      StoredPromises stored = StoredStagePromises(n);
      stages.back().promises = std::move(stored.promises);
      // One entry is added per stage, empty when its promises were read, so that an index into the
      // errors matches the same index into the stages.
      if (promise_errors) promise_errors->push_back(stored.error.value_or(""));
    }
    return true;
  }
  // Opened as binary so that line endings reach the parser unchanged.
  std::ifstream in(options.file, std::ios::binary);
  if (!in) {
    std::cerr << "pokorin-stages: cannot read " << options.file << "\n";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ParseResult parsed = ParseStageText(text.str());
  // One bad line, a promise included, rejects the whole file, so promise_errors stays empty for
  // stages from a file.
  if (parsed.error) {
    std::cerr << "pokorin-stages: " << options.file << ": " << *parsed.error << "\n";
    return false;
  }
  stages = std::move(parsed.stages);
  return true;
}

// The pointer leads into the vector, so the vector must outlive it and must not grow meanwhile. If
// a number occurs twice, the first one wins.
const StageGrid* FindStage(const std::vector<StageGrid>& stages, int number) {
  for (const StageGrid& grid : stages) {
    if (grid.number == number) return &grid;
  }
  return nullptr;
}

int Dump() {
  for (int n = 1; n <= kStageCount; ++n) {
    if (n > 1) std::cout << "\n";
    std::cout << FormatStage(StoredStage(n));
  }
  return 0;
}

// Returns 0 only when at least one stage was checked and all of those passed.
int Check(const Options& options) {
  std::vector<StageGrid> stages;
  std::vector<std::string> promise_errors;
  if (!LoadStages(options, stages, &promise_errors)) return 1;
  int checked = 0;
  int failed = 0;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const StageGrid& grid = stages[i];
    // A requested number that matches no stage is passed over without a message, as long as
    // another one matches.
    if (!options.stages.empty() &&
        std::find(options.stages.begin(), options.stages.end(), grid.number) == options.stages.end()) {
      continue;
    }
    StageReport report = CheckStage(grid, options.limits);
    // The size test covers stages from a file, which have no entries here. The line must be added
    // before passed() is asked, so that unreadable promises fail the stage.
    if (i < promise_errors.size() && !promise_errors[i].empty()) {
      report.lines.push_back({false, "promises: " + promise_errors[i]});
    }
    for (const CheckLine& line : report.lines) {
      std::cout << "stage " << grid.number << ": " << (line.ok ? "" : "FAIL ") << line.text << "\n";
    }
    // Flushed after each stage, so its lines can be seen while a later stage is still being
    // searched.
    std::cout << std::flush;
    ++checked;
    if (!report.passed()) ++failed;
  }
  // Reached when the filter matches nothing, as with "--stage 99", or when the file holds no
  // stages; checking nothing does not count as a pass.
  if (checked == 0) {
    std::cerr << "pokorin-stages: no stage to check\n";
    return 1;
  }
  std::cout << "checked " << checked << " stages: " << checked - failed << " pass, " << failed
            << " fail\n";
  return failed == 0 ? 0 : 1;
}

// The stage named by the first positional argument; on failure, `status`
// is the exit status to end with (2 for a bad argument, 1 for a bad file).
const StageGrid* StageArgument(const Options& options, std::vector<StageGrid>& stages, int& status) {
  // The status is set ahead of each group of tests, so every null return leaves the right one
  // behind. It has no meaning when a stage is returned.
  status = 2;
  if (options.positional.empty()) {
    Usage("which stage? give its number");
    return nullptr;
  }
  const auto number = ParseNumber(options.positional[0]);
  if (!number || !IsStageNumber(*number)) {
    Usage("\"" + options.positional[0] + "\" is not a stage number (1..35)");
    return nullptr;
  }
  status = 1;
  if (!LoadStages(options, stages)) return nullptr;
  const StageGrid* grid = FindStage(stages, *number);
  // The built-in stages cover every valid number, so a stage can be absent only from a given file,
  // and options.file is then not empty.
  if (!grid) std::cerr << "pokorin-stages: " << options.file << " has no stage " << *number << "\n";
  return grid;
}

// Ends with 0 only when a clear was found; a proof that there is none and a search cut short by a
// limit both give 1.
int Solve(const Options& options) {
  // Owned here because the grid pointer leads into it.
  std::vector<StageGrid> stages;
  int status = 0;
  const StageGrid* grid = StageArgument(options, stages, status);
  if (!grid) return status;
  const SearchResult result = Search(StateFromGrid(*grid), {}, options.limits);
  switch (result.outcome) {
    case SearchOutcome::kFound:
      std::cout << result.moves << "\n" << result.moves.size() << " moves, " << result.states
                << " states searched\n";
      return 0;
    case SearchOutcome::kNotFound:
      std::cout << "cannot be cleared (" << result.states << " states searched)\n";
      return 1;
    case SearchOutcome::kUnknown:
      break;
  }
  std::cout << "unknown: the search stopped at the " << result.limit_hit << "\n";
  return 1;
}

int Play(const Options& options) {
  if (options.positional.size() != 2) return Usage("play takes a stage number and the moves");
  // Every letter is tested before the stage is loaded, so one bad letter ends with status 2 and no
  // move is played.
  for (const char c : options.positional[1]) {
    if (LetterDirection(c) == 0) return Usage(std::string("\"") + c + "\" is not a move (U D L R)");
  }
  std::vector<StageGrid> stages;
  int status = 0;
  const StageGrid* grid = StageArgument(options, stages, status);
  if (!grid) return status;
  GameState state = StateFromGrid(*grid);
  // The moves change the state in place, so the rows printed next show the board after them. A
  // positive result is the clearing move, counted from 1.
  const int cleared_at = PlayMoves(state, options.positional[1]);
  std::cout << FormatGridRows(GridFromState(state, grid->number));
  if (cleared_at > 0) {
    std::cout << "cleared at move " << cleared_at << "\n";
  } else {
    std::cout << "not cleared\n";
  }
  // The status is 0 whether or not the moves clear the stage; only the printed text tells the two
  // apart.
  return 0;
}

}  // namespace
}  // namespace pokorin::tools

namespace {

int Run(int argc, char** argv) {
  using namespace pokorin;
  using namespace pokorin::tools;
  // The stage store must be loaded before StoredStage is called, so the tables are built ahead of
  // every command.
  BuildStageStore();
  BuildHintTable();
  const Options options = ParseOptions(argc, argv);
  if (!options.error.empty()) return Usage(options.error);
  if (options.command == "dump") return Dump();
  if (options.command == "check") return Check(options);
  if (options.command == "solve") return Solve(options);
  if (options.command == "play") return Play(options);
  // Help that was asked for goes to standard output with status 0, unlike Usage, which writes to
  // standard error and returns 2.
  if (options.command == "--help" || options.command == "help") {
    std::cout << kUsage;
    return 0;
  }
  return Usage("unknown command " + options.command);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    // Out of memory for a huge search, or a fault in the toolkit itself.
    std::cout << std::flush;
    // The results already printed were flushed just before, so they are not held back behind this
    // message.
    std::cerr << "pokorin-stages: stopped: " << error.what() << "\n";
    return 3;
  }
}
