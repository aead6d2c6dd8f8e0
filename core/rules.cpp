#include "core/rules.h"

namespace pokorin {

Truth muki(std::int16_t num, std::int16_t mu) {
  // Written as the four remainder tests rather than a bit test: C++ %
  // truncates like the original Mod, so a negative n refuses nothing.
  const int n = num - 10;
  if (mu == Down && n % 2 == 1) return kFalse;
  if (mu == Right && n >= 8) return kFalse;
  if (mu == Left && (n % 4 == 2 || n % 4 == 3)) return kFalse;
  if (mu == Up && ((n >= 4 && n <= 7) || (n >= 12 && n <= 15))) return kFalse;
  return kTrue;
}

std::int16_t kaiten(std::int16_t num) {
  // Each refusal turns with the block: Right -> Down -> Left -> Up -> Right.
  std::int16_t turned = 10;
  if (!muki(num, Right)) turned += Down;
  if (!muki(num, Down)) turned += Left;
  if (!muki(num, Left)) turned += Up;
  if (!muki(num, Up)) turned += Right;
  return turned;
}

void ao2(Board& board, std::int16_t ax, std::int16_t ay) { board(ax, ay) = Pest; }

void AimMove(GameState& state, std::int16_t direction) {
  state.MoveDirection = direction;
  const int px = state.PlayerX;
  const int py = state.PlayerY;
  const int dx = StepX(direction);
  const int dy = StepY(direction);

  // Only the player's position against the board's bounds decides; a cell
  // that would leave the visible board becomes the outside cell.
  auto on_board = [](int x, int y) { return Board::IsVisible(x, y); };
  if (on_board(px + dx, py + dy)) {
    state.TargetX = static_cast<std::int16_t>(px + dx);
    state.TargetY = static_cast<std::int16_t>(py + dy);
  } else {
    state.TargetX = kOutsideX;
    state.TargetY = kOutsideY;
  }
  if (on_board(px + 2 * dx, py + 2 * dy)) {
    state.BeyondX = static_cast<std::int16_t>(px + 2 * dx);
    state.BeyondY = static_cast<std::int16_t>(py + 2 * dy);
  } else {
    state.BeyondX = kOutsideX;
    state.BeyondY = kOutsideY;
  }
}

namespace {

// P := left_behind; T := PlayerCell; the player moves to T.
void StepPlayerIntoTarget(GameState& state, CellCode left_behind) {
  state.Board(state.PlayerX, state.PlayerY) = left_behind;
  state.Board(state.TargetX, state.TargetY) = PlayerCell;
  state.PlayerX = state.TargetX;
  state.PlayerY = state.TargetY;
}

// The player moves into the key's cell and the door shows the key.
void KeyIntoDoorWrites(GameState& state) {
  StepPlayerIntoTarget(state, Ground);
  state.Board(state.BeyondX, state.BeyondY) = KeyInDoor;
}

}  // namespace

StepReport ResolveMove(GameState& state) {
  StepReport report;
  Board& board = state.Board;
  auto target = [&]() -> CellCode& { return board(state.TargetX, state.TargetY); };
  auto beyond = [&]() -> CellCode& { return board(state.BeyondX, state.BeyondY); };

  // The rules are tested one after another on the board as the earlier ones
  // left it; every rule that fires leaves PlayerCell in T, which no later
  // condition accepts.
  if (target() == Ground) {
    StepPlayerIntoTarget(state, Ground);
  }
  if (target() == YellowSwitch) {
    report.cue = "se5";
    report.switch_fired = true;
    YellowSwitchEffect(state);
    StepPlayerIntoTarget(state, Tree);
  }
  if (target() == BlueSwitch) {
    report.cue = "se5";
    report.switch_fired = true;
    BlueSwitchEffect(state, state.TargetX, state.TargetY);
    StepPlayerIntoTarget(state, Ground);
  }
  if (target() == Key && beyond() == Ground) {
    StepPlayerIntoTarget(state, Ground);
    beyond() = Key;
  }
  if (target() == Key && beyond() == Door) {
    // Nothing draws the board before the clear sequence does, after its
    // panel redraw and cue, so the player first sees these writes there.
    KeyIntoDoorWrites(state);
    report.key_into_door = true;
  }
  if (target() >= FirstBlock && muki(target(), state.MoveDirection) && beyond() == Ground) {
    beyond() = static_cast<CellCode>(kaiten(target()));
    StepPlayerIntoTarget(state, Ground);
  }
  if (target() >= FirstBlock && muki(target(), state.MoveDirection) &&
      (beyond() == Pest || beyond() >= FirstBlock)) {
    report.cue = "se3";
    beyond() = Ground;
    StepPlayerIntoTarget(state, Ground);
  }
  return report;
}

void YellowSwitchEffect(GameState& state) {
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      CellCode& cell = state.Board(x, y);
      if (cell == Tree || cell == Ground) cell = static_cast<CellCode>(cell ^ 1);
    }
  }
}

void BlueSwitchEffect(GameState& state, std::int16_t x, std::int16_t y) {
  ao2(state.Board, static_cast<std::int16_t>(x + 2), y);
  ao2(state.Board, static_cast<std::int16_t>(x - 2), y);
  ao2(state.Board, x, static_cast<std::int16_t>(y + 2));
  ao2(state.Board, x, static_cast<std::int16_t>(y - 2));
}

}  // namespace pokorin
