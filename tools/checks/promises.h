// The promises a stage file makes about its stage, in `#!` lines, which the
// checker proves by search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pokorin::tools {

enum class PromiseKind {
  kTrap,
  kNeedsSwitch,
  kNeedsSwitches,
  kDecisiveSwitch,
  kNeedsBlockCollision,
  kNeedsPestCleared,
  kUnusedBlock,
  kSurvivorBlock,
  kFatalFirstPush,
  kFatalCollision,
  kFatalMove,
  kMinMoves,
  kMaxMoves,
  kNeededBlock,
  kDecoyBlock,
  kDecoyWall,
  kUnreviewedBlocks,
  kHintBeforeDecision,
};

struct Promise {
  PromiseKind kind = PromiseKind::kNeedsSwitches;
  int x = 0;  // the cell, for the promises that name one
  int y = 0;
  std::int16_t direction = 0;  // fatal-move
  int moves = 0;               // min-moves, max-moves
  int line = 0;                // where it stands in its file
  int decision_x = 0;          // hint-before-decision: the cell whose first entry decides
  int decision_y = 0;

  friend bool operator==(const Promise&, const Promise&) = default;
};

// Parses what follows "#!" on a line: a promise, or the reason it is not one.
std::variant<Promise, std::string> ParsePromise(std::string_view text, int line);

// The promise as it reads in a report: "trap (6, 6)", "fatal-move (2, 6) U",
// "min-moves 30".
std::string DescribePromise(const Promise& promise);

}  // namespace pokorin::tools
