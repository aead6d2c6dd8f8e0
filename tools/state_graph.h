// The whole reachable graph of a stage, with every state marked live (a clear
// can still be reached from it) or dead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "tools/search_space.h"

namespace pokorin::tools {

class StateGraph {
 public:
  // Explores every state reachable from `start` within the limits, then marks
  // the live ones by a backward pass from the clearing steps.
  StateGraph(const GameState& start, const SearchLimits& limits);

  // False when a limit stopped the exploration; nothing else is then known.
  bool complete() const { return ex_.outcome == SearchOutcome::kNotFound; }
  const std::string& limit_hit() const { return ex_.limit_hit; }
  double seconds() const { return seconds_; }

  std::size_t size() const { return ex_.states.size(); }
  std::size_t live_count() const { return live_count_; }

  // Where the step in direction kSearchDirections[d] from state `id` leads:
  // a state index, kNoChange, kDeadStep or kClearStep.
  std::uint32_t Successor(std::uint32_t id, int d) const { return ex_.successors[4 * std::size_t{id} + d]; }

  // Live: a clear can still be reached. `target` may be a state index or what
  // Successor returns for a step (kNoChange is not a target).
  bool Live(std::uint32_t target) const;

  void Decode(std::uint32_t id, GameState& state) const { ex_.codec.Decode(ex_.states.key(id), state); }
  CellCode CellAt(std::uint32_t id, int x, int y) const { return ex_.codec.CellAt(ex_.states.key(id), x, y); }

  // The shortest moves from the start to state `id`.
  std::string PathTo(std::uint32_t id) const { return ex_.states.PathTo(id); }
  // The shortest moves from live state `id` to a clear.
  std::string PathToClear(std::uint32_t id) const;

 private:
  void MarkLive();

  Exploration ex_;
  // For each live state, the index into kSearchDirections of its first step
  // on a shortest way to a clear; kDead for the dead.
  static constexpr std::uint8_t kDead = 0xff;
  std::vector<std::uint8_t> toward_clear_;
  std::size_t live_count_ = 0;
  double seconds_ = 0.0;
};

}  // namespace pokorin::tools
