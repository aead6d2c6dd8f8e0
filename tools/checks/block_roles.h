// What each block of a stage is there for, read off the stage's whole graph:
// whether every clear has to touch it, and what pushing it from where it
// starts can do to the stage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/search/state_graph.h"

namespace pokorin::tools {

// A step of the graph: from state `from` in direction kSearchDirections[d].
struct GraphMove {
  std::uint32_t from = 0;
  int d = 0;
};

struct BlockRole {
  int x = 0;  // where the block starts
  int y = 0;
  // A state from which a clear is one step away and that is reached without
  // the block ever being touched: some clear leaves it alone.
  std::optional<std::uint32_t> clear_without_it;
  // First pushes of the block (it still stands untouched where it started)
  // made from live states, and one of them that spoils the stage, if any.
  std::size_t pushes_from_live = 0;
  std::optional<GraphMove> spoiling_push;
  // First touches of it by another block crashed into it, made from live
  // states, and one of them that spoils the stage, if any.
  std::size_t crashes_from_live = 0;
  std::optional<GraphMove> spoiling_crash;
};

// One entry per block of the start state, in column-then-row order of their
// start cells (as TrackBlocks gives them). `graph` must be complete.
std::vector<BlockRole> FindBlockRoles(const StateGraph& graph);

// The states reached with the cell (x, y) holding what it held at the start
// all the way, as a tree of shortest such ways from the start.
struct UntouchedStates {
  std::vector<bool> reached;
  std::vector<std::uint32_t> parent;
  std::vector<std::uint8_t> d;  // the step from the parent, into kSearchDirections

  // The moves from the start to `id` along the tree.
  std::string PathTo(std::uint32_t id) const;
};
UntouchedStates StatesLeavingCellAlone(const StateGraph& graph, int x, int y);

}  // namespace pokorin::tools
