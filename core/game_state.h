// The one record of game state, owned by the window for the whole run.
#pragma once

#include <cstdint>
#include <memory>

#include "core/board.h"
#include "core/cell_code.h"

namespace pokorin {

class clsMIDI;

// Field widths follow the game's data model: positions and flags are 16-bit,
// the stage number a byte. Every field starts at zero.
struct GameState {
  ::pokorin::Board Board{};
  std::int16_t PlayerX = 0;
  std::int16_t PlayerY = 0;

  // The step last aimed; (0, 0) is the outside cell.
  std::int16_t MoveDirection = 0;
  std::int16_t TargetX = 0;
  std::int16_t TargetY = 0;
  std::int16_t BeyondX = 0;
  std::int16_t BeyondY = 0;

  std::uint8_t CurrentStage = 0;

  Truth NeedRedraw = kFalse;
  Truth SkipTick = kFalse;
  Truth HintsOn = kFalse;
  Truth GameStarted = kFalse;

  std::int16_t TileSourceX = 0;
  std::int16_t TileSourceY = 0;

  Truth Dragging = kFalse;
  float GrabX = 0.0f;
  float GrabY = 0.0f;

  // Created on first use by the window's music procedures.
  std::shared_ptr<clsMIDI> MusicPlayer;
};

}  // namespace pokorin
