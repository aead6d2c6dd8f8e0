// The whole reachable graph of a stage, with every state marked live (a clear
// can still be reached from it) or dead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "tools/search/search_space.h"
#include "tools/search/solver.h"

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
  // The same, when `state` already holds the decoding of state `previous`.
  void DecodeFrom(std::uint32_t previous, std::uint32_t id, GameState& state) const {
    ex_.codec.DecodeFrom(ex_.states.key(previous), ex_.states.key(id), state);
  }
  CellCode CellAt(std::uint32_t id, int x, int y) const { return ex_.codec.CellAt(ex_.states.key(id), x, y); }

  // The shortest moves from the start to state `id`.
  std::string PathTo(std::uint32_t id) const { return ex_.states.PathTo(id); }
  // The shortest moves from live state `id` to a clear.
  std::string PathToClear(std::uint32_t id) const;

  // The shortest clear from the start, as the search for it would find it
  // (states are numbered in the same breadth-first order); only for a
  // complete graph.
  SearchResult ShortestClear() const;

  // The fewest moves after which the player stands on (x, y), counting the
  // steps into states the graph does not keep (no key or no door left);
  // none when the player never gets there.
  std::optional<std::size_t> MovesToStandOn(int x, int y) const;

 private:
  void MarkLive();

  Exploration ex_;
  // For each live state, the index into kSearchDirections of its first step
  // on a shortest way to a clear; kDead for the dead.
  static constexpr std::uint8_t kDead = 0xff;
  HugeVector<std::uint8_t> toward_clear_;
  std::size_t live_count_ = 0;
  double seconds_ = 0.0;
};

}  // namespace pokorin::tools
