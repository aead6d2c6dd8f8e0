// What each of the 35 stages must hold: its start cell, how many cells of
// each kind, and whether a ring of trees walls it in.
#pragma once

#include <string>
#include <vector>

#include "tools/checks/stage_grid.h"

namespace pokorin::tools {

struct BlockCount {
  int code;
  int count;
};

struct StageProfile {
  int stage;
  int player_x;
  int player_y;
  int trees;
  int ground;
  int keys;
  int doors;
  int pests;
  int yellow_switches;
  int blue_switches;
  bool tree_border;
  std::vector<BlockCount> blocks;
};

const StageProfile& ProfileOf(int stage);

// The rules every stage obeys: only codes used in stage data, exactly one
// player, at least one key and one door. One reason per broken rule.
std::vector<std::string> CheckStageRules(const StageGrid& grid);

// Differences from the stage's profile row (and, for the last stage, its
// checkerboard of blue switches). One reason per difference.
std::vector<std::string> CheckStageProfile(const StageGrid& grid);

}  // namespace pokorin::tools
