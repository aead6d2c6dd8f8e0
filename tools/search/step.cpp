/*
 * Makes single steps through the game's rules and names what they did. PlayMoves turns letters
 * into directions and runs StepAndCheckClear for them, while ClassifyStep works afterwards from
 * the two boards and the clear flag.
 */
#include "tools/search/step.h"

#include "core/rules.h"

namespace pokorin::tools {

char DirectionLetter(std::int16_t direction) {
  switch (direction) {
    case Up: return 'U';
    case Down: return 'D';
    case Left: return 'L';
    case Right: return 'R';
    default: return '?';
  }
}

std::int16_t LetterDirection(char letter) {
  switch (letter) {
    case 'U': case 'u': return Up;
    case 'D': case 'd': return Down;
    case 'L': case 'l': return Left;
    case 'R': case 'r': return Right;
    default: return 0;
  }
}

bool StepAndCheckClear(GameState& state, std::int16_t direction) {
  // ResolveMove is passed no direction, so AimMove has to come first.
  AimMove(state, direction);
  return ResolveMove(state).key_into_door;
}

int PlayMoves(GameState& state, const std::string& moves) {
  int applied = 0;
  for (const char letter : moves) {
    const std::int16_t direction = LetterDirection(letter);
    if (direction == 0) continue;
    ++applied;
    if (StepAndCheckClear(state, direction)) return applied;
  }
  return -1;
}

StepKind ClassifyStep(const GameState& before, const GameState& after, bool cleared) {
  if (cleared) return StepKind::kClear;
  const int tx = after.PlayerX;
  const int ty = after.PlayerY;
  if (tx == before.PlayerX && ty == before.PlayerY) return StepKind::kNone;
  // The board before the step is read because the player now covers the target.
  const CellCode target = before.Board(tx, ty);
  if (target == YellowSwitch) return StepKind::kYellowSwitch;
  if (target == BlueSwitch) return StepKind::kBlueSwitch;
  if (target == Key) return StepKind::kPushKey;
  if (!IsBlock(target)) return StepKind::kWalk;
  // Mirrors the old cell through the new one: from x 3 to x 4, the cell beyond is 2 * 4 - 3 = 5.
  const int bx = 2 * tx - before.PlayerX;
  const int by = 2 * ty - before.PlayerY;
  const CellCode beyond = before.Board(bx, by);
  if (beyond == Pest) return StepKind::kBlockIntoPest;
  if (IsBlock(beyond)) return StepKind::kBlockIntoBlock;
  return StepKind::kPushBlock;
}

}  // namespace pokorin::tools
