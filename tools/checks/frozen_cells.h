// A proof that needs no state graph: the cells that no play can ever change.
// Every cell but the player's starts frozen; each step that some state could
// make thaws the cells it would change, and keys and blocks spread to the
// cells pushes could take them to, until nothing more thaws or spreads. Read
// with a block held in place (no step may touch it), it shows the block
// needed when no key can then ever be pushed into a door.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/board.h"
#include "core/game_state.h"

namespace pokorin::tools {

// A cell of the visible board.
struct BoardCell {
  int x = 0;
  int y = 0;
};

struct FrozenCells {
  bool Frozen(int x, int y) const { return frozen[Index(x, y)]; }
  bool KeyMayStand(int x, int y) const { return key_may_stand[Index(x, y)]; }
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>((y - 1) * kBoardColumns + (x - 1)); }

  std::array<bool, kBoardColumns * kBoardRows> frozen{};
  std::array<bool, kBoardColumns * kBoardRows> key_may_stand{};
  // No key can ever be pushed into a door: no clear.
  bool doors_shut = false;
};

// The frozen cells of every play from `state` in which the cell `held` (if
// given) never changes, that is in which the block there is never touched.
// None for a board with a switch: the argument leans on trees and pests
// never being made, which only switches do.
std::optional<FrozenCells> FindFrozenCells(const GameState& state, std::optional<BoardCell> held = std::nullopt);

// True when every clear from `state` must touch the block at `block`: held in
// place, it leaves no way for a key into a door. False when the argument
// cannot tell, which proves nothing either way.
bool FrozenCellsShowNeeded(const GameState& state, BoardCell block);

}  // namespace pokorin::tools
