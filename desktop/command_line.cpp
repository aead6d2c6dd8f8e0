/*
 * Scans the arguments for requests that can be settled without the game. The first --version,
 * --help or -h yields a text and status 0 for the caller to print; otherwise the answer is empty.
 * A separate pass turns --verbose into an environment variable.
 */
#include "desktop/command_line.h"

#include <cstdlib>
#include <string_view>

#include "audio/library_noise.h"

namespace pokorin {

#ifndef POKORIN_VERSION
// Has to be a string literal, since it is joined to its neighbours at compile time.
#define POKORIN_VERSION "unknown"
#endif

std::optional<CommandLineAnswer> AnswerCommandLine(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--version") return CommandLineAnswer{"pokorin " POKORIN_VERSION "\n", 0};
    if (arg == "--help" || arg == "-h") {
      return CommandLineAnswer{
          "Usage: pokorin [--help] [--version] [--verbose]\n"
          "A puzzle game: push blocks and keys until a key goes into the door.\n"
          "\n"
          "  Arrow keys   walk and push\n"
          "  Backspace, Z take back the last step (held, one after another)\n"
          "  Space        start the stage again\n"
          "  Tab          hints on and off\n"
          "  Escape       quit\n"
          "\n"
          "Press the start button to begin; press it again to restart the stage,\n"
          "or to jump to the stage chosen in the box beside it.\n"
          "\n"
          "  --verbose    let the sound libraries (ALSA, PulseAudio, FluidSynth) report\n"
          "               on standard error, as POKORIN_VERBOSE=1 does\n",
          0};
    }
  }
  return std::nullopt;
}

void ApplyVerboseFlag(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // The last 1 makes setenv replace a value already in the environment.
    if (std::string_view(argv[i]) == "--verbose") setenv(kVerboseVariable, "1", 1);
  }
}

}  // namespace pokorin
