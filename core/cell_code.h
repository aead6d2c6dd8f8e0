// Cell codes, directions and the truth values shared by every part of the game.
#pragma once

#include <cstdint>

namespace pokorin {

// What occupies one board cell. Blocks are 10 + BlockedMask, so the sixteen
// block codes are named by arithmetic rather than one by one.
enum CellCode : std::uint8_t {
  Tree = 0,
  Ground = 1,
  Blank = 2,
  YellowSwitch = 3,
  BlueSwitch = 4,
  Pest = 5,
  PlayerCell = 6,
  Key = 7,
  Door = 8,
  KeyInDoor = 9,
  Block = 10,
  FirstBlock = 10,
  LastBlock = 25,
};

constexpr int kCellCodeCount = 26;

constexpr bool IsBlock(int code) { return code >= FirstBlock && code <= LastBlock; }

// One bit each, so a block's BlockedMask (code - 10) is a set of directions.
enum Direction : std::int16_t {
  Down = 1,
  Left = 2,
  Up = 4,
  Right = 8,
};

constexpr int StepX(int direction) { return direction == Left ? -1 : direction == Right ? 1 : 0; }
constexpr int StepY(int direction) { return direction == Up ? -1 : direction == Down ? 1 : 0; }

// Truth values of the game state are 16-bit: true is -1, false is 0, and any
// nonzero value reads as true.
using Truth = std::int16_t;
constexpr Truth kTrue = -1;
constexpr Truth kFalse = 0;

}  // namespace pokorin
