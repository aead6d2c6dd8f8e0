#include "content/stage_store.h"

namespace pokorin {

std::int16_t StageCellCounter = 0;

void AppendStageCells(std::span<const std::uint8_t> list) {
  for (const std::uint8_t value : list) {
    // A value past the last stage would address a stage the store does not
    // have; it is dropped rather than written out of bounds.
    if (StageCellCounter < 0 || StageCellCounter >= kStageCellTotal) return;
    const int stage = StageCellCounter / kCellsPerStage + 1;
    const int y = (StageCellCounter % kCellsPerStage) / kBoardColumns + 1;
    const int x = (StageCellCounter % kCellsPerStage) % kBoardColumns + 1;
    StageStore(stage, x, y) = value;
    ++StageCellCounter;
  }
}

void LoadStageData() {
  for (const StageList& list : kStageLists) AppendStageCells(list);
}

void BuildStageStore() {
  StageCellCounter = 0;
  LoadStageData();
}

}  // namespace pokorin
