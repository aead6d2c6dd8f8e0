// The 44 hints: where each one sits, its two lines, and whether it has been
// shown since the last reset.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/cell_code.h"
#include "core/game_state.h"

namespace pokorin {

constexpr int kHintCount = 44;

struct HintEntry {
  std::uint8_t stage = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::string line1;  // UTF-8
  std::string line2;  // UTF-8; may be empty
  Truth shown = kFalse;
};

extern std::array<HintEntry, kHintCount> HintTable;

// Writes stage, cell and lines of every entry; leaves the shown flags alone.
void BuildHintTable();

// Makes every hint showable again.
void ResetHintFlags();

// The cue a hint plays as its message comes up.
constexpr std::string_view kHintCue = "se4";

// The first unshown hint on the player's cell of the current stage, if hints
// are on, now marked shown; nullptr when there is none. The caller plays
// kHintCue and then shows the hint's two lines.
const HintEntry* CheckHints(GameState& state);

// What the stage's built-in layout holds at hint `index`'s cell, for the
// stage checker.
CellCode HintStartCell(int index);

}  // namespace pokorin
