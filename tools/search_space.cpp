/*
 * Explores packed states breadth-first, either towards a goal or, when goal is null, to record the
 * successor graph. The state set doubles as the queue: states are taken by index while new ones
 * are appended behind them. For a state, one pass makes the four steps, packs and filters the
 * results and prefetches their slots, and a second pass inserts the survivors. The codec, states,
 * successors and outcome are gathered in one Exploration, which finish stamps with outcome and
 * time.
 */
#include "tools/search_space.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "tools/step.h"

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
  unsigned char a[kBoardBytes];
  unsigned char b[kBoardBytes];
  std::memcpy(a, &before, kBoardBytes);
  std::memcpy(b, &after, kBoardBytes);
  // A pushed key counts -1 on its old cell and +1 on its new one, so the sum is 0 and the full
  // scan is skipped. That shortcut assumes the board before the step held both a key and a door.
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

std::string LimitText(double seconds) {
  return "time limit of " + std::to_string(static_cast<long long>(seconds)) + " s";
}

}  // namespace

Exploration Explore(const GameState& start, const SearchGoal* goal, const SearchLimits& limits) {
  const Clock clock;
  Exploration ex(start);
  // Returns a reference so that std::move at the exits moves ex out instead of copying the whole
  // state set.
  auto finish = [&](SearchOutcome outcome) -> Exploration& {
    ex.outcome = outcome;
    ex.seconds = clock.Seconds();
    return ex;
  };
  const bool graph = goal == nullptr;
  const std::size_t words = ex.codec.words();
  std::vector<std::uint64_t> parent_key(words);
  std::vector<std::uint64_t> child_keys(4 * words);
  std::uint64_t hashes[4];
  bool pending[4];
  std::array<std::uint8_t, kBoardBytes> offsets{};

  ex.codec.Encode(start.Board, parent_key.data());
  // The start becomes state 0, where PathTo stops.
  ex.states.Insert(parent_key.data(), StateSet::Hash(parent_key.data(), words), 0, 0);
  if (goal && goal->stand_on && start.PlayerX == goal->x && start.PlayerY == goal->y) {
    return std::move(finish(SearchOutcome::kFound));
  }

  GameState parent = start;
  GameState child = start;
  for (std::size_t i = 0; i < ex.states.size(); ++i) {
    if ((i & 0xffff) == 0 && i > 0 && clock.Seconds() > limits.max_seconds) {
      ex.limit_hit = LimitText(limits.max_seconds);
      return std::move(finish(SearchOutcome::kUnknown));
    }
    std::memcpy(parent_key.data(), ex.states.key(i), words * sizeof(std::uint64_t));
    ex.codec.Decode(parent_key.data(), parent);
    // State i owns entries 4 * i to 4 * i + 3: direction 2 of state 5 is entry 22. kNoChange
    // stands until a step overwrites it.
    if (graph) ex.successors.resize(ex.successors.size() + 4, kNoChange);

    for (std::uint8_t d = 0; d < 4; ++d) {
      pending[d] = false;
      child.Board = parent.Board;
      child.PlayerX = parent.PlayerX;
      child.PlayerY = parent.PlayerY;
      const std::int16_t direction = kSearchDirections[d];
      if (StepAndCheckClear(child, direction)) {
        if (graph) {
          ex.successors[4 * i + d] = kClearStep;
          continue;
        }
        if (goal->stand_on || (goal->accept_clear && !goal->accept_clear(child))) continue;
        ex.moves = ex.states.PathTo(i) + DirectionLetter(direction);
        return std::move(finish(SearchOutcome::kFound));
      }
      const int changed = DiffBoards(parent.Board, child.Board, offsets);
      if (changed == 0) continue;
      std::uint64_t* key = &child_keys[d * words];
      // Starts from the parent's key, so Patch has just the changed cells to rewrite.
      std::memcpy(key, parent_key.data(), words * sizeof(std::uint64_t));
      if (!ex.codec.Patch(child.Board, offsets, changed, key)) {
        throw std::logic_error("a step changed a cell that the state packing thought fixed");
      }
      // Tested before the key and door check, so reaching the cell counts even if the step lost
      // the last key.
      if (goal && goal->stand_on && child.PlayerX == goal->x && child.PlayerY == goal->y) {
        ex.moves = ex.states.PathTo(i) + DirectionLetter(direction);
        return std::move(finish(SearchOutcome::kFound));
      }
      if (!LeavesKeyAndDoor(parent.Board, child.Board, offsets, changed)) {
        if (graph) ex.successors[4 * i + d] = kDeadStep;
        continue;
      }
      if (goal && goal->allow_step && !goal->allow_step(parent, child)) continue;
      if (goal && goal->allow_state && !goal->allow_state(child)) continue;
      hashes[d] = StateSet::Hash(key, words);
      ex.states.Prefetch(hashes[d]);
      pending[d] = true;
    }

    // Inserting in the order of d makes discovery follow the order of kSearchDirections. If two
    // steps lead to the same new state, the first adds it and the second gets its index back.
    for (std::uint8_t d = 0; d < 4; ++d) {
      if (!pending[d]) continue;
      const StateSet::Found found =
          ex.states.Insert(&child_keys[d * words], hashes[d], static_cast<std::uint32_t>(i), d);
      if (graph) ex.successors[4 * i + d] = found.index;
      if (found.added && ex.states.size() >= limits.max_states) {
        ex.limit_hit = "state limit of " + std::to_string(limits.max_states);
        return std::move(finish(SearchOutcome::kUnknown));
      }
    }
  }
  return std::move(finish(SearchOutcome::kNotFound));
}

}  // namespace pokorin::tools
