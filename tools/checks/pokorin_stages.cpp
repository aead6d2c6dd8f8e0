// pokorin-stages: dump, check, solve and replay the game's stages.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/hint_table.h"
#include "content/shown_bytes.h"
#include "content/stage_store.h"
#include "core/stage_progression.h"
#include "tools/checks/move_replay.h"
#include "tools/checks/stage_grid.h"
#include "tools/checks/stage_report.h"
#include "tools/checks/stored_promises.h"
#include "tools/search/solver.h"

namespace pokorin::tools {
namespace {

constexpr const char* kUsage =
    "usage: pokorin-stages COMMAND\n"
    "  dump                       print every built-in stage as text\n"
    "  check [--file F] [--stage N]... [--max-states S] [--max-seconds T]\n"
    "                             check the built-in stages, or those of file F\n"
    "  solve N [--file F]         print the shortest clearing moves of stage N\n"
    "  play N MOVES [--file F]    apply MOVES (letters U D L R) from the start of stage N\n"
    "  play N - [--file F]        the same, the moves read from standard input\n"
    "  play N --moves-file M [--file F]\n"
    "                             the same, the moves read from file M; in a file\n"
    "                             or standard input, spaces and line breaks between\n"
    "                             moves are skipped\n";

// Returns the exit status for a bad command line, so a command can end with `return Usage(...)`.
// StageArgument drops the result and passes the same 2 back through its `status`.
int Usage(const std::string& problem) {
  std::cerr << "pokorin-stages: " << problem << "\n" << kUsage;
  return 2;
}

// Digits only, so signs, spaces and the empty string give nothing, while "007" gives 7. Nine
// digits reach at most 999,999,999, which fits a 32-bit int, so std::stoi cannot throw here.
std::optional<int> ParseNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  return std::stoi(text);
}

// A non-empty `error` means parsing failed, and the other fields may then be half filled. Run
// looks at it before it picks a command.
struct Options {
  std::string command;
  std::vector<std::string> positional;
  std::string file;
  std::string moves_file;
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
    // Takes the next argument and moves `i` past it, so the loop does not read the value again as
    // an option. With nothing left it sets the error and returns an empty string.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        options.error = arg + " needs a value";
        return {};
      }
      return argv[++i];
    };
    if (arg == "--file") {
      options.file = value();
    } else if (arg == "--moves-file") {
      options.moves_file = value();
    } else if (arg == "--stage" || arg == "--max-states" || arg == "--max-seconds") {
      const std::string text = value();
      const auto number = ParseNumber(text);
      // Tested before the number: a missing value also parses to no number, and the message below
      // would replace "needs a value".
      if (!options.error.empty()) break;
      if (!number) {
        options.error = arg + " takes a whole number, not \"" + ShowBytes(text) + "\"";
        break;
      }
      if (arg == "--stage" && !IsStageNumber(*number)) {
        options.error = "there is no stage " + text + ": stages are 1 to 35";
        break;
      }
      if (arg == "--stage") options.stages.push_back(*number);
      if (arg == "--max-states") options.limits.max_states = static_cast<std::size_t>(*number);
      if (arg == "--max-seconds") options.limits.max_seconds = *number;
    } else if (arg.rfind("--", 0) == 0) {
      options.error = "unknown option " + ShowBytes(arg);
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
  // Built-in stages add one entry each to `promise_errors`, empty when the promises were read, so
  // its indexes match those of `stages`. Stages from a file add none.
  if (options.file.empty()) {
    for (int n = 1; n <= kStageCount; ++n) {
      stages.push_back(StoredStage(n));
      StoredPromises stored = StoredStagePromises(n);
      stages.back().promises = std::move(stored.promises);
      if (promise_errors) promise_errors->push_back(stored.error.value_or(""));
    }
    return true;
  }
  // Binary mode hands the parser the bytes as they stand, with no translation of line ends.
  std::ifstream in(options.file, std::ios::binary);
  if (!in) {
    std::cerr << "pokorin-stages: cannot read " << options.file << "\n";
    return false;
  }
  ParseResult parsed = ReadStageFile(in);
  if (parsed.error) {
    std::cerr << "pokorin-stages: " << options.file << ": " << *parsed.error << "\n";
    return false;
  }
  stages = std::move(parsed.stages);
  return true;
}

// The pointer leads into `stages`, so the vector must stay alive and unchanged while it is used.
// If a number occurs twice, the first entry wins.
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

// Ends with 0 only when at least one stage was checked, none failed and every stage asked for was
// found.
int Check(const Options& options) {
  std::vector<StageGrid> stages;
  std::vector<std::string> promise_errors;
  if (!LoadStages(options, stages, &promise_errors)) return 1;
  int checked = 0;
  int failed = 0;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    const StageGrid& grid = stages[i];
    // An empty list of wanted stages means all of them.
    if (!options.stages.empty() &&
        std::find(options.stages.begin(), options.stages.end(), grid.number) == options.stages.end()) {
      continue;
    }
    StageReport report = CheckStage(grid, options.limits);
    // The bounds test matters for stages read from a file, where `promise_errors` is empty. The
    // line goes in before the report is printed and before passed() is asked.
    if (i < promise_errors.size() && !promise_errors[i].empty()) {
      report.lines.push_back({false, "promises: " + promise_errors[i]});
    }
    for (const ReportLine& line : report.lines) {
      std::cout << "stage " << grid.number << ": " << (line.ok ? "" : "FAIL ") << line.text << "\n";
    }
    // Checking a stage can take long, so its lines are shown before the next one starts.
    std::cout << std::flush;
    ++checked;
    if (!report.passed()) ++failed;
  }
  // A stage asked for and not in the file is said so, never skipped quietly.
  int missing = 0;
  // With --stage 3 --stage 7 and a file that holds only stage 3, stage 3 is still checked, 7 is
  // counted as missing, and the exit status is 1 even if 3 passes.
  for (const int number : options.stages) {
    if (FindStage(stages, number)) continue;
    std::cerr << "pokorin-stages: " << options.file << " has no stage " << number << "\n";
    ++missing;
  }
  // A run that checked nothing must not end with 0 as if all had passed.
  if (checked == 0) return 1;
  std::cout << "checked " << checked << " stages: " << checked - failed << " pass, " << failed
            << " fail\n";
  return failed == 0 && missing == 0 ? 0 : 1;
}

// The stage named by the first positional argument; on failure, `status`
// is the exit status to end with (2 for a bad argument, 1 for a bad file).
const StageGrid* StageArgument(const Options& options, std::vector<StageGrid>& stages, int& status) {
  // The status is set ahead of each group of failures: 2 while the argument is read, 1 once
  // loading begins. It is still 1 on success, so callers must go by the returned pointer and not
  // by the status.
  status = 2;
  if (options.positional.empty()) {
    Usage("which stage? give its number");
    return nullptr;
  }
  const auto number = ParseNumber(options.positional[0]);
  if (!number || !IsStageNumber(*number)) {
    Usage("\"" + ShowBytes(options.positional[0]) + "\" is not a stage number (1..35)");
    return nullptr;
  }
  status = 1;
  // `stages` belongs to the caller because the pointer returned leads into it.
  if (!LoadStages(options, stages)) return nullptr;
  const StageGrid* grid = FindStage(stages, *number);
  if (!grid) std::cerr << "pokorin-stages: " << options.file << " has no stage " << *number << "\n";
  return grid;
}

int Solve(const Options& options) {
  std::vector<StageGrid> stages;
  int status = 0;
  const StageGrid* grid = StageArgument(options, stages, status);
  if (!grid) return status;
  // The empty goal sets no condition on the states passed through; NeededWithoutGraph is the one
  // that adds such a filter.
  const SearchResult result = Search(StateFromGrid(*grid), {}, options.limits);
  switch (result.outcome) {
    case SearchOutcome::kFound:
      std::cout << result.moves << "\n" << result.moves.size() << " moves, " << result.states
                << " states searched\n";
      return 0;
    case SearchOutcome::kNotFound:
      std::cout << "cannot be cleared (" << result.states << " states searched)\n";
      return 1;
    // Stopping at a limit proves nothing about the stage, so it is reported apart from "cannot be
    // cleared", though both end with 1.
    case SearchOutcome::kUnknown:
      break;
  }
  std::cout << "unknown: the search stopped at the " << result.limit_hit << "\n";
  return 1;
}

// The moves `play` replays: the argument itself, standard input for "-",
// or the file of --moves-file.
struct MoveSource {
  std::string name;  // for messages: the file, or "standard input"
  // Holds the stream when it was opened here, and stays empty for standard input, which is not
  // ours to destroy.
  std::unique_ptr<std::istream> owned;
  // Points at std::cin or at the stream in `owned`. Moving the struct keeps it valid, since the
  // stream itself stays where it is on the heap.
  std::istream* in = nullptr;
};

// Reads the second positional argument when no moves file is given, so Play must have checked the
// number of arguments first. A moves file named "-" also means standard input.
std::optional<MoveSource> OpenMoves(const Options& options) {
  MoveSource source;
  const std::string& given = options.moves_file.empty() ? options.positional[1] : options.moves_file;
  if (given == "-") {
    source.name = "standard input";
    source.in = &std::cin;
  } else if (!options.moves_file.empty()) {
    source.name = options.moves_file;
    source.owned = std::make_unique<std::ifstream>(options.moves_file, std::ios::binary);
    if (!*source.owned) {
      std::cerr << "pokorin-stages: cannot read " << options.moves_file << "\n";
      return std::nullopt;
    }
  } else {
    source.name = "the moves";
    source.owned = std::make_unique<std::istringstream>(given);
  }
  if (!source.in) source.in = source.owned.get();
  return source;
}

int Play(const Options& options) {
  // A moves file takes the place of the MOVES argument, so giving both is refused rather than one
  // being silently ignored.
  const std::size_t wanted = options.moves_file.empty() ? 2 : 1;
  if (options.positional.size() != wanted) {
    return Usage("play takes a stage number and the moves, \"-\" or --moves-file F");
  }
  // Moves typed on the command line are checked in full before any stage is loaded, so a bad
  // letter ends with 2 and the usage text even if it stands after a clearing move. In a file or
  // standard input, a bad byte is met only during the replay and ends with 1.
  if (wanted == 2 && options.positional[1] != "-") {
    for (const char c : options.positional[1]) {
      if (LetterDirection(c) == 0) {
        return Usage("\"" + ShowBytes(std::string_view(&c, 1)) + "\" is not a move (U D L R)");
      }
    }
  }
  std::vector<StageGrid> stages;
  int status = 0;
  const StageGrid* grid = StageArgument(options, stages, status);
  if (!grid) return status;
  std::optional<MoveSource> moves = OpenMoves(options);
  if (!moves) return 1;
  GameState state = StateFromGrid(*grid);
  const Replay replay = ReplayMoves(state, *moves->in);
  if (replay.error) {
    std::cerr << "pokorin-stages: " << moves->name << ": " << *replay.error << "\n";
    return 1;
  }
  // The replay changed `state` in place, so this is the board after the last move applied, which
  // is the clearing move if there was one.
  std::cout << FormatGridRows(GridFromState(state, grid->number));
  if (replay.cleared_at > 0) {
    std::cout << "cleared at move " << replay.cleared_at << "\n";
  } else {
    std::cout << "not cleared\n";
  }
  // Moves that do not clear the stage are still a successful replay, so the status is 0 either
  // way.
  return 0;
}

}  // namespace
}  // namespace pokorin::tools

namespace {

int Run(int argc, char** argv) {
  using namespace pokorin;
  using namespace pokorin::tools;
  // Both tables are built before any command runs, since the commands read the built-in stages.
  BuildStageStore();
  BuildHintTable();
  const Options options = ParseOptions(argc, argv);
  // Option errors come before the command is looked at, so an unknown option ends with 2 whatever
  // the command. The word --help works only in the command's place; after a command it is an
  // unknown option.
  if (!options.error.empty()) return Usage(options.error);
  if (options.command == "dump") return Dump();
  if (options.command == "check") return Check(options);
  if (options.command == "solve") return Solve(options);
  if (options.command == "play") return Play(options);
  if (options.command == "--help" || options.command == "help") {
    std::cout << kUsage;
    return 0;
  }
  return Usage("unknown command " + ShowBytes(options.command));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    // Out of memory for a huge search, or a fault in the toolkit itself.
    std::cout << std::flush;
    std::cerr << "pokorin-stages: stopped: " << error.what() << "\n";
    // Kept apart from 1, a stage or file that failed, and 2, a bad command line.
    return 3;
  }
}
