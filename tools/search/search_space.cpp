#include "tools/search/search_space.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "tools/search/step.h"

namespace pokorin::tools {

namespace {

bool HasKeyAndDoor(const Board& board) {
  bool key = false;
  bool door = false;
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      key = key || board(x, y) == Key;
      door = door || board(x, y) == Door;
    }
  }
  return key && door;
}

// Only a step that takes away more keys (or doors) than it brings can leave
// none, so only then is the whole board looked at.
bool LeavesKeyAndDoor(const Board& before, const Board& after,
                      const std::array<std::uint8_t, kBoardBytes>& offsets, int count) {
  const unsigned char* a = BoardBytes(before);
  const unsigned char* b = BoardBytes(after);
  int keys = 0;
  int doors = 0;
  for (int i = 0; i < count; ++i) {
    const auto offset = offsets[static_cast<std::size_t>(i)];
    keys += (b[offset] == Key) - (a[offset] == Key);
    doors += (b[offset] == Door) - (a[offset] == Door);
  }
  if (keys >= 0 && doors >= 0) return true;
  return HasKeyAndDoor(after);
}

class Clock {
 public:
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
  }

 private:
  std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
};

// States are expanded a few at a time: first all their steps, with the
// index slots of the new states asked for ahead, then all the lookups, so
// that the cache misses of the index overlap instead of coming one by one.
constexpr std::size_t kBatchStates = 32;
constexpr std::size_t kTimeCheckStates = std::size_t{1} << 16;

class Explorer {
 public:
  Explorer(const GameState& start, const SearchGoal* goal, const SearchLimits& limits)
      : ex_(start), goal_(goal), limits_(limits), words_(ex_.codec.words()),
        keys_(kBatchStates * 4 * words_), parent_key_(words_), parent_(start), child_(start) {}

  Exploration Run(const GameState& start) {
    ex_.codec.Encode(start.Board, parent_key_.data());
    ex_.states.Insert(parent_key_.data(), StateSet::Hash(parent_key_.data(), words_), 0, 0);
    ex_.codec.Decode(parent_key_.data(), parent_);
    if (goal_ && goal_->stand_on && start.PlayerX == goal_->x && start.PlayerY == goal_->y) {
      return Finish(SearchOutcome::kFound);
    }
    std::size_t next_time_check = kTimeCheckStates;
    for (std::size_t first = 0; first < ex_.states.size();) {
      if (first >= next_time_check) {
        next_time_check += kTimeCheckStates;
        if (clock_.Seconds() > limits_.max_seconds) {
          ex_.limit_hit = "time limit of " + std::to_string(static_cast<long long>(limits_.max_seconds)) + " s";
          return Finish(SearchOutcome::kUnknown);
        }
      }
      const std::size_t end = std::min(first + kBatchStates, ex_.states.size());
      pending_ = 0;
      for (std::size_t i = first; i < end; ++i) {
        if (Expand(static_cast<std::uint32_t>(i))) return Finish(SearchOutcome::kFound);
      }
      if (InsertPending()) return Finish(SearchOutcome::kUnknown);
      first = end;
    }
    return Finish(SearchOutcome::kNotFound);
  }

 private:
  struct Pending {
    std::uint32_t parent;
    std::uint8_t d;
    std::uint64_t hash;
  };

  Exploration Finish(SearchOutcome outcome) {
    ex_.outcome = outcome;
    ex_.seconds = clock_.Seconds();
    return std::move(ex_);
  }

  // Takes the four steps from state i; true when one reaches the goal.
  bool Expand(std::uint32_t i) {
    // parent_ still holds the state expanded last, most often a close
    // relative of this one, so only the cells that differ are decoded.
    ex_.codec.DecodeFrom(parent_key_.data(), ex_.states.key(i), parent_);
    std::memcpy(parent_key_.data(), ex_.states.key(i), words_ * sizeof(std::uint64_t));
    child_.Board = parent_.Board;
    const bool graph = goal_ == nullptr;
    if (graph) ex_.successors.resize(ex_.successors.size() + 4, kNoChange);
    for (std::uint8_t d = 0; d < 4; ++d) {
      child_.PlayerX = parent_.PlayerX;
      child_.PlayerY = parent_.PlayerY;
      const std::int16_t direction = kSearchDirections[d];
      if (StepAndCheckClear(child_, direction)) {
        child_.Board = parent_.Board;
        if (graph) {
          ex_.successors[4 * std::size_t{i} + d] = kClearStep;
          continue;
        }
        if (goal_->stand_on) continue;
        ex_.moves = ex_.states.PathTo(i) + DirectionLetter(direction);
        return true;
      }
      // Every rule that fires moves the player; a step that leaves the
      // player in place has changed nothing.
      if (child_.PlayerX == parent_.PlayerX && child_.PlayerY == parent_.PlayerY) continue;
      const int changed = DiffBoards(parent_.Board, child_.Board, offsets_);
      const bool found = Child(i, d, changed);
      RestoreChild(changed);
      if (found) return true;
    }
    return false;
  }

  // Looks at the state the step in direction d from state i led to; true
  // when it is the goal.
  bool Child(std::uint32_t i, std::uint8_t d, int changed) {
    const bool graph = goal_ == nullptr;
    const std::int16_t direction = kSearchDirections[d];
    std::uint64_t* key = &keys_[pending_ * words_];
    std::memcpy(key, parent_key_.data(), words_ * sizeof(std::uint64_t));
    if (!ex_.codec.Patch(child_.Board, offsets_, changed, key)) {
      throw std::logic_error("a step changed a cell that the state packing thought fixed");
    }
    if (goal_ && goal_->stand_on && child_.PlayerX == goal_->x && child_.PlayerY == goal_->y) {
      ex_.moves = ex_.states.PathTo(i) + DirectionLetter(direction);
      return true;
    }
    if (!LeavesKeyAndDoor(parent_.Board, child_.Board, offsets_, changed)) {
      if (graph) ex_.successors[4 * std::size_t{i} + d] = kDeadStep;
      return false;
    }
    if (goal_ && goal_->allow_step && !goal_->allow_step(parent_, child_)) return false;
    if (goal_ && goal_->allow_state && !goal_->allow_state(child_)) return false;
    // A step back to where the parent came from needs no lookup; the
    // parents of a layer are read in order, so this costs no cache miss.
    const std::uint32_t grandparent = ex_.states.parent(i);
    if (i != 0 && SameKey(key, ex_.states.key(grandparent))) {
      if (graph) ex_.successors[4 * std::size_t{i} + d] = grandparent;
      return false;
    }
    const std::uint64_t hash = StateSet::Hash(key, words_);
    ex_.states.Prefetch(hash);
    pending_steps_[pending_++] = {i, d, hash};
    return false;
  }

  bool SameKey(const std::uint64_t* a, const std::uint64_t* b) const {
    for (std::size_t w = 0; w < words_; ++w) {
      if (a[w] != b[w]) return false;
    }
    return true;
  }

  // Puts back the cells the step changed, so that child_ is the parent again
  // (the margin, which no rule reads, may keep what a blue switch put there).
  void RestoreChild(int changed) {
    const unsigned char* from = BoardBytes(parent_.Board);
    unsigned char* to = reinterpret_cast<unsigned char*>(&child_.Board);
    for (int k = 0; k < changed; ++k) {
      const auto offset = offsets_[static_cast<std::size_t>(k)];
      to[offset] = from[offset];
    }
  }

  // Adds the new states found by the batch, in the order they were found;
  // true when that reaches the state limit.
  bool InsertPending() {
    for (std::size_t k = 0; k < pending_; ++k) ex_.states.PrefetchCandidates(pending_steps_[k].hash);
    for (std::size_t k = 0; k < pending_; ++k) {
      const Pending& step = pending_steps_[k];
      const StateSet::Found found = ex_.states.Insert(&keys_[k * words_], step.hash, step.parent, step.d);
      if (goal_ == nullptr) ex_.successors[4 * std::size_t{step.parent} + step.d] = found.index;
      if (found.added && ex_.states.size() >= limits_.max_states) {
        ex_.limit_hit = "state limit of " + std::to_string(limits_.max_states);
        return true;
      }
    }
    return false;
  }

  Exploration ex_;
  const SearchGoal* goal_;
  const SearchLimits& limits_;
  const std::size_t words_;
  const Clock clock_;
  std::vector<std::uint64_t> keys_;
  std::array<Pending, kBatchStates * 4> pending_steps_{};
  std::size_t pending_ = 0;
  std::vector<std::uint64_t> parent_key_;
  GameState parent_;
  GameState child_;
  std::array<std::uint8_t, kBoardBytes> offsets_{};
};

}  // namespace

Exploration Explore(const GameState& start, const SearchGoal* goal, const SearchLimits& limits) {
  return Explorer(start, goal, limits).Run(start);
}

}  // namespace pokorin::tools
