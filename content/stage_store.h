// The 35 built-in stages, stored once at start-up and only read afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/board.h"
#include "core/stage_progression.h"
#include "core/stage_table.h"

namespace pokorin {

constexpr int kCellsPerStage = kBoardColumns * kBoardRows;
constexpr int kStageCellTotal = kStageCount * kCellsPerStage;
constexpr int kStageListCount = 7;
constexpr int kStageListLength = kStageCellTotal / kStageListCount;

// How many codes have been stored so far: 0 before the first list, 4200 after
// the last.
extern std::int16_t StageCellCounter;

// The built-in sequence: seven lists of 600 codes, stages 1-5, 6-10, ... 31-35;
// within a stage row by row from the top, each row left to right.
using StageList = std::array<std::uint8_t, kStageListLength>;
extern const std::array<StageList, kStageListCount> kStageLists;

// Stores each value at the position StageCellCounter gives and advances it.
void AppendStageCells(std::span<const std::uint8_t> list);

// Passes the seven lists, first to last, to AppendStageCells, from wherever
// StageCellCounter stands.
void LoadStageData();

// Stores the whole built-in set from its first cell: StageCellCounter := 0,
// then LoadStageData. Start-up and everything else that reads the stages
// call this.
void BuildStageStore();

}  // namespace pokorin
