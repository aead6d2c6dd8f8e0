// What the command line can ask of the program before it opens its window.
#pragma once

#include <optional>
#include <string>

namespace pokorin {

struct CommandLineAnswer {
  std::string text;  // what to print on standard output
  int status = 0;
};

// --version and --help are answered at once; every other argument is ignored.
std::optional<CommandLineAnswer> AnswerCommandLine(int argc, char** argv);

// --verbose lets the sound libraries write their own messages: it sets
// POKORIN_VERBOSE, which every sound module reads when it is loaded.
void ApplyVerboseFlag(int argc, char** argv);

}  // namespace pokorin
