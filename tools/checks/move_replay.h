// Replaying a stage from a stream of moves: an argument, a file or standard
// input, however long, read a piece at a time.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "core/game_state.h"

namespace pokorin::tools {

struct Replay {
  long long moves = 0;       // moves applied
  long long cleared_at = 0;  // the move that cleared the stage; 0 when none did
  std::optional<std::string> error;  // "line N: ..." for a byte that is no move
};

// Applies the moves of `in` (U D L R in either case; spaces and line breaks
// between them are skipped) from `state`, and stops at a clear or at the
// first byte that is no move, unread past it.
Replay ReplayMoves(GameState& state, std::istream& in);

}  // namespace pokorin::tools
