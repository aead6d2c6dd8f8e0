/*
 * Plays moves one byte at a time straight into the caller's state, so long input is never gathered
 * in memory. A clear or a bad byte ends the replay with the state as the moves before it left it.
 */
#include "tools/checks/move_replay.h"

#include <istream>

#include "content/shown_bytes.h"
#include "tools/search/step.h"

namespace pokorin::tools {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

Replay ReplayMoves(GameState& state, std::istream& in) {
  Replay replay;
  long long line = 1;
  std::streambuf& bytes = *in.rdbuf();
  for (int c = bytes.sbumpc(); c != std::char_traits<char>::eof(); c = bytes.sbumpc()) {
    const char letter = static_cast<char>(c);
    if (IsSpace(letter)) {
      if (letter == '\n') ++line;
      continue;
    }
    const std::int16_t direction = LetterDirection(letter);
    if (direction == 0) {
      replay.error = "line " + std::to_string(line) + ": \"" + ShowBytes(std::string_view(&letter, 1)) +
                     "\" is not a move (U D L R)";
      return replay;
    }
    // Counted before the step, so a clear on the first move gives 1.
    ++replay.moves;
    if (StepAndCheckClear(state, direction)) {
      replay.cleared_at = replay.moves;
      return replay;
    }
  }
  return replay;
}

}  // namespace pokorin::tools
