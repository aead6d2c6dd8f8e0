/*
 * Solves a stage breadth-first by running the game's rules on unpacked boards and remembering
 * packed ones. Search decodes a state from the visited set, makes the four steps through
 * SearchHost, tests the results against the goal and encodes the ones worth keeping back into the
 * set. Since that set is also the queue, the first goal met is reached in the fewest moves, and
 * PathTo rebuilds them from the parent links. PlayMoves and StepAndCheckClear run the same rules
 * on a caller's state without a search.
 */
#include "tools/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <vector>

#include "core/rules.h"

namespace pokorin::tools {

namespace {

// The order settles which of several equally short solutions is returned.
constexpr std::array<std::int16_t, 4> kDirections{Up, Down, Left, Right};

// The rules' view of the outside world during a search: silence, and a clear
// that makes the key-into-door writes and is noted.
class SearchHost final : public GameHost {
 public:
  void PlayCue(std::string_view) override {}
  void SetTimer1Enabled(bool) override {}
  void StageClearSequence(GameState& state) override {
    KeyIntoDoorWrites(state);
    cleared = true;
  }
  void ShowMessage(std::string_view, std::string_view) override {}
  // Nothing here sets it back, so a host that serves several steps has to be reset before each
  // one.
  bool cleared = false;
};

// Packs the cells that can ever change into a few 64-bit words. Cells that
// start as Tree stay Tree unless a switch can touch them, so only the rest is
// stored, each as an index into the codes the stage can ever hold there.
class StateCodec {
 public:
  explicit StateCodec(const GameState& start) : base_(start.Board) {
    bool yellow = false;
    std::array<std::array<bool, kBoardRows + 1>, kBoardColumns + 1> blue_target{};
    std::array<bool, kCellCodeCount> present{};
    for (int x = 1; x <= kBoardColumns; ++x) {
      for (int y = 1; y <= kBoardRows; ++y) {
        const CellCode code = start.Board(x, y);
        present[code] = true;
        if (code == YellowSwitch) yellow = true;
        if (code == BlueSwitch) {
          // Cells two away from a blue switch may come to hold Pest, so a Tree there cannot be
          // left out of the packing.
          for (auto [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
            if (Board::IsVisible(x + dx, y + dy)) blue_target[x + dx][y + dy] = true;
          }
        }
      }
    }
    for (int x = 1; x <= kBoardColumns; ++x) {
      for (int y = 1; y <= kBoardRows; ++y) {
        if (start.Board(x, y) != Tree || yellow || blue_target[x][y]) cells_.push_back({x, y});
      }
    }
    // Every code that can appear in a changing cell.
    present[Ground] = true;
    present[PlayerCell] = true;
    if (yellow) present[Tree] = true;
    if (present[BlueSwitch]) present[Pest] = true;
    // Each pass marks the turned form of blocks already marked, so repeated turns are covered as
    // well.
    for (int turn = 0; turn < 4; ++turn) {
      for (int code = FirstBlock; code <= LastBlock; ++code) {
        if (present[code]) present[kaiten(static_cast<std::int16_t>(code))] = true;
      }
    }
    index_of_.fill(0xff);
    for (int code = 0; code < kCellCodeCount; ++code) {
      if (present[code]) {
        index_of_[code] = static_cast<std::uint8_t>(codes_.size());
        codes_.push_back(static_cast<CellCode>(code));
      }
    }
    // Indexes run from 0 to size - 1, so 5 codes need bit_width(4) = 3 bits; a single code would
    // give 0 and is raised to 1.
    bits_ = std::max(1, static_cast<int>(std::bit_width(codes_.size() - 1)));
    // Rounds up to whole words: 100 cells of 3 bits are 300 bits, and (300 + 63) / 64 gives 5.
    words_ = (cells_.size() * static_cast<std::size_t>(bits_) + 63) / 64;
    if (words_ == 0) words_ = 1;
  }

  std::size_t words() const { return words_; }

  void Encode(const GameState& state, std::uint64_t* out) const {
    std::fill(out, out + words_, 0);
    std::size_t bit = 0;
    for (const Cell& cell : cells_) {
      const std::uint64_t value = index_of_[state.Board(cell.x, cell.y)];
      out[bit / 64] |= value << (bit % 64);
      // A cell may straddle two words: a 3-bit value at bit 63 leaves its lowest bit here and puts
      // value >> 1 into the next word. The shift stays below 64 because a straddling cell cannot
      // start at bit 0.
      if (bit % 64 + static_cast<std::size_t>(bits_) > 64) out[bit / 64 + 1] |= value >> (64 - bit % 64);
      bit += static_cast<std::size_t>(bits_);
    }
  }

  void Decode(const std::uint64_t* in, GameState& state) const {
    // Cells left out of the packing keep what they held at the start.
    state.Board = base_;
    const std::uint64_t mask = (std::uint64_t{1} << bits_) - 1;
    std::size_t bit = 0;
    for (const Cell& cell : cells_) {
      std::uint64_t value = in[bit / 64] >> (bit % 64);
      if (bit % 64 + static_cast<std::size_t>(bits_) > 64) value |= in[bit / 64 + 1] << (64 - bit % 64);
      const CellCode code = codes_[value & mask];
      state.Board(cell.x, cell.y) = code;
      // The player's position is not stored by itself but found again from its cell code.
      if (code == PlayerCell) {
        state.PlayerX = static_cast<std::int16_t>(cell.x);
        state.PlayerY = static_cast<std::int16_t>(cell.y);
      }
      bit += static_cast<std::size_t>(bits_);
    }
  }

 private:
  struct Cell {
    int x;
    int y;
  };
  Board base_;
  std::vector<Cell> cells_;
  std::vector<CellCode> codes_;
  std::array<std::uint8_t, 256> index_of_{};
  int bits_ = 1;
  std::size_t words_ = 1;
};

std::uint64_t HashWords(const std::uint64_t* words, std::size_t count) {
  std::uint64_t h = 0x9e3779b97f4a7c15ull ^ count;
  for (std::size_t i = 0; i < count; ++i) {
    h ^= words[i];
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 29;
  return h;
}

// The visited set: packed states in discovery order, which is also the BFS
// queue, with an open-addressing index over them.
class StateSet {
 public:
  explicit StateSet(std::size_t words) : words_(words) { Rehash(1u << 16); }

  std::size_t size() const { return parent_.size(); }
  const std::uint64_t* state(std::size_t i) const { return &arena_[i * words_]; }
  std::uint32_t parent(std::size_t i) const { return parent_[i]; }
  std::int16_t move(std::size_t i) const { return move_[i]; }

  // Adds the state unless it is known; true when it was new.
  bool Insert(const std::uint64_t* key, std::uint32_t parent, std::int16_t move) {
    // Grows before probing, so at least half the slots stay empty and the probe loop ends. With
    // 65536 slots, the first insert after 32768 states doubles them.
    if ((size() + 1) * 2 > slots_.size()) Rehash(slots_.size() * 2);
    std::size_t slot = HashWords(key, words_) & (slots_.size() - 1);
    while (slots_[slot] != kEmpty) {
      // Slots hold no part of the hash, so each occupied slot on the way is compared in full.
      if (std::memcmp(state(slots_[slot]), key, words_ * sizeof(std::uint64_t)) == 0) return false;
      slot = (slot + 1) & (slots_.size() - 1);
    }
    slots_[slot] = static_cast<std::uint32_t>(size());
    arena_.insert(arena_.end(), key, key + words_);
    parent_.push_back(parent);
    move_.push_back(move);
    return true;
  }

  std::string PathTo(std::size_t i) const {
    std::string path;
    // Index 0 is the start and ends the walk; letters come out last move first, hence the
    // reversal.
    while (i != 0) {
      path += DirectionLetter(move_[i]);
      i = parent_[i];
    }
    std::reverse(path.begin(), path.end());
    return path;
  }

 private:
  static constexpr std::uint32_t kEmpty = 0xffffffffu;

  void Rehash(std::size_t slot_count) {
    slots_.assign(slot_count, kEmpty);
    // Hashes are worked out again from the arena, and no comparison is needed because the stored
    // states are all different.
    for (std::size_t i = 0; i < size(); ++i) {
      std::size_t slot = HashWords(state(i), words_) & (slot_count - 1);
      while (slots_[slot] != kEmpty) slot = (slot + 1) & (slot_count - 1);
      slots_[slot] = static_cast<std::uint32_t>(i);
    }
  }

  std::size_t words_;
  std::vector<std::uint64_t> arena_;
  std::vector<std::uint32_t> parent_;
  std::vector<std::int16_t> move_;
  std::vector<std::uint32_t> slots_;
};

// A state with no key or no door left can never be cleared.
bool CanStillClear(const GameState& state) {
  bool key = false;
  bool door = false;
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      key = key || state.Board(x, y) == Key;
      door = door || state.Board(x, y) == Door;
    }
  }
  return key && door;
}

}  // namespace

char DirectionLetter(std::int16_t direction) {
  switch (direction) {
    case Up: return 'U';
    case Down: return 'D';
    case Left: return 'L';
    case Right: return 'R';
    default: return '?';
  }
}

std::int16_t LetterDirection(char letter) {
  switch (letter) {
    case 'U': case 'u': return Up;
    case 'D': case 'd': return Down;
    case 'L': case 'l': return Left;
    case 'R': case 'r': return Right;
    default: return 0;
  }
}

bool StepAndCheckClear(GameState& state, std::int16_t direction) {
  SearchHost host;
  AimMove(state, direction);
  ResolveMove(state, host);
  return host.cleared;
}

int PlayMoves(GameState& state, const std::string& moves) {
  int applied = 0;
  for (const char letter : moves) {
    const std::int16_t direction = LetterDirection(letter);
    // Skipped characters do not count: for "U-R" with the clear on R, the result is 2.
    if (direction == 0) continue;
    ++applied;
    if (StepAndCheckClear(state, direction)) return applied;
  }
  return -1;
}

SearchResult Search(const GameState& start, const SearchGoal& goal, const SearchLimits& limits) {
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  SearchResult result;
  // The state count and moves have to be filled in before the call, since this returns a copy.
  auto finish = [&](SearchOutcome outcome) {
    result.outcome = outcome;
    result.seconds = std::chrono::duration<double>(Clock::now() - began).count();
    return result;
  };

  if (goal.stand_on && start.PlayerX == goal.x && start.PlayerY == goal.y) {
    result.states = 1;
    return finish(SearchOutcome::kFound);
  }

  const StateCodec codec(start);
  StateSet seen(codec.words());
  std::vector<std::uint64_t> key(codec.words());
  codec.Encode(start, key.data());
  // The start gets index 0, and PathTo never reads its parent or move.
  seen.Insert(key.data(), 0, 0);

  GameState parent = start;
  GameState child = start;
  SearchHost host;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // The clock is read once per 65536 states, so a search can run past the time limit by up to
    // that many expansions.
    if ((i & 0xffff) == 0 && i > 0) {
      const double elapsed = std::chrono::duration<double>(Clock::now() - began).count();
      if (elapsed > limits.max_seconds) {
        result.states = seen.size();
        result.limit_hit = "time limit of " + std::to_string(static_cast<int>(limits.max_seconds)) + " s";
        return finish(SearchOutcome::kUnknown);
      }
    }
    codec.Decode(seen.state(i), parent);
    for (const std::int16_t direction : kDirections) {
      // Board and player cell are what the search counts as the state, so just these are restored
      // before each direction.
      child.Board = parent.Board;
      child.PlayerX = parent.PlayerX;
      child.PlayerY = parent.PlayerY;
      host.cleared = false;
      AimMove(child, direction);
      ResolveMove(child, host);
      if (host.cleared) {
        // A clear that does not meet the goal is a dead end: it is neither stored nor explored.
        if (goal.stand_on || (goal.accept_clear && !goal.accept_clear(child))) continue;
        result.moves = seen.PathTo(i) + DirectionLetter(direction);
        result.states = seen.size();
        return finish(SearchOutcome::kFound);
      }
      if (child.PlayerX == parent.PlayerX && child.PlayerY == parent.PlayerY) continue;
      // Comes before the two filters, so the goal cell counts even when the step cost the last key
      // or allow_state would refuse the state.
      if (goal.stand_on && child.PlayerX == goal.x && child.PlayerY == goal.y) {
        result.moves = seen.PathTo(i) + DirectionLetter(direction);
        result.states = seen.size();
        return finish(SearchOutcome::kFound);
      }
      if (!CanStillClear(child)) continue;
      if (goal.allow_state && !goal.allow_state(child)) continue;
      codec.Encode(child, key.data());
      if (seen.Insert(key.data(), static_cast<std::uint32_t>(i), direction) &&
          seen.size() >= limits.max_states) {
        result.states = seen.size();
        result.limit_hit = "state limit of " + std::to_string(limits.max_states);
        return finish(SearchOutcome::kUnknown);
      }
    }
  }
  result.states = seen.size();
  return finish(SearchOutcome::kNotFound);
}

}  // namespace pokorin::tools
