#include "tools/checks/frozen_cells.h"

#include <tuple>
#include <vector>

#include "core/rules.h"
#include "tools/search/step.h"

namespace pokorin::tools {

namespace {

bool IsSwitchCode(int code) { return code == YellowSwitch || code == BlueSwitch; }

std::size_t CellIndex(int x, int y) { return FrozenCells::Index(x, y); }

// Where keys and blocks may stand at some time of some play.
struct MovableReach {
  std::vector<bool> key;
  std::vector<bool> block;
};

// What a cell may hold at some time of some play, as far as the argument
// knows: a frozen cell holds its start code; any other cell may hold the
// player or ground, a key or a block (turned any way) where one may stand,
// and a pest only where one started (pests are never made or moved).
class PossibleContents {
 public:
  PossibleContents(const GameState& state, const std::vector<bool>& frozen, const MovableReach& reach)
      : state_(state), frozen_(frozen), reach_(reach) {}

  bool Player(int x, int y) const { return Board::IsVisible(x, y) && !Frozen(x, y); }
  bool Ground(int x, int y) const {
    return Board::IsVisible(x, y) && (!Frozen(x, y) || Start(x, y) == pokorin::Ground);
  }
  bool Key(int x, int y) const {
    return Board::IsVisible(x, y) && (Frozen(x, y) ? Start(x, y) == pokorin::Key : reach_.key[CellIndex(x, y)]);
  }
  bool Door(int x, int y) const { return Board::IsVisible(x, y) && Frozen(x, y) && Start(x, y) == pokorin::Door; }
  bool BlockGoing(int x, int y, std::int16_t direction) const {
    if (!Board::IsVisible(x, y)) return false;
    if (!Frozen(x, y)) return reach_.block[CellIndex(x, y)];
    return IsBlock(Start(x, y)) && muki(Start(x, y), direction);
  }
  bool PestOrBlock(int x, int y) const {
    if (!Board::IsVisible(x, y)) return false;
    if (!Frozen(x, y)) return Start(x, y) == Pest || reach_.block[CellIndex(x, y)];
    return Start(x, y) == Pest || IsBlock(Start(x, y));
  }

 private:
  bool Frozen(int x, int y) const { return frozen_[CellIndex(x, y)]; }
  int Start(int x, int y) const { return state_.Board(x, y); }

  const GameState& state_;
  const std::vector<bool>& frozen_;
  const MovableReach& reach_;
};

bool Same(BoardCell a, int x, int y) { return a.x == x && a.y == y; }

// Unfreezes every frozen cell that some possible step changes; true when
// any thawed. A key pushed into a door changes the door.
bool ThawOnce(const GameState& state, std::optional<BoardCell> held, const MovableReach& reach,
              std::vector<bool>& frozen) {
  const PossibleContents may(state, frozen, reach);
  bool thawed = false;
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!may.Player(x, y)) continue;
      for (const std::int16_t d : kSearchDirections) {
        const int tx = x + StepX(d), ty = y + StepY(d);
        const int bx = tx + StepX(d), by = ty + StepY(d);
        if (!Board::IsVisible(tx, ty)) continue;
        // A step that would touch the held block is not one of the plays
        // looked at; the held block is never ground, so only pushes and
        // crashes can touch it.
        const bool target_held = held && Same(*held, tx, ty);
        const bool beyond_held = held && Same(*held, bx, by);
        const bool walk = may.Ground(tx, ty);
        const bool into_door = may.Key(tx, ty) && may.Door(bx, by);
        const bool shove = !target_held && (may.Key(tx, ty) || may.BlockGoing(tx, ty, d)) && may.Ground(bx, by);
        const bool crash = !target_held && !beyond_held && may.BlockGoing(tx, ty, d) && may.PestOrBlock(bx, by);
        const bool beyond_too = into_door || shove || crash;
        if (!walk && !beyond_too) continue;
        for (const auto& [cx, cy, changes] : {std::tuple{tx, ty, true}, std::tuple{bx, by, beyond_too}}) {
          if (!changes || !Board::IsVisible(cx, cy) || !frozen[CellIndex(cx, cy)]) continue;
          frozen[CellIndex(cx, cy)] = false;
          thawed = true;
        }
      }
    }
  }
  return thawed;
}

// Adds the cells that what may stand on a cell of `reach` may be pushed to:
// a push needs the player's cell behind it and an unfrozen cell ahead of it.
// True when any was added.
bool GrowReach(const std::vector<bool>& frozen, std::vector<bool>& reach) {
  std::vector<BoardCell> queue;
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      if (reach[CellIndex(x, y)]) queue.push_back({x, y});
    }
  }
  bool grew = false;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const BoardCell c = queue[head];
    for (const std::int16_t d : kSearchDirections) {
      const int px = c.x - StepX(d), py = c.y - StepY(d);
      const int nx = c.x + StepX(d), ny = c.y + StepY(d);
      if (!Board::IsVisible(px, py) || frozen[CellIndex(px, py)]) continue;
      if (!Board::IsVisible(nx, ny) || frozen[CellIndex(nx, ny)] || reach[CellIndex(nx, ny)]) continue;
      reach[CellIndex(nx, ny)] = true;
      queue.push_back({nx, ny});
      grew = true;
    }
  }
  return grew;
}

template <typename Wanted>
std::vector<bool> StartCells(const GameState& state, Wanted wanted) {
  std::vector<bool> cells(kBoardColumns * kBoardRows, false);
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) cells[CellIndex(x, y)] = wanted(state.Board(x, y));
  }
  return cells;
}

bool DoorsFrozen(const GameState& state, const std::vector<bool>& frozen) {
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      if (state.Board(x, y) == Door && !frozen[CellIndex(x, y)]) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<FrozenCells> FindFrozenCells(const GameState& state, std::optional<BoardCell> held) {
  constexpr std::size_t kCells = kBoardColumns * kBoardRows;
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      if (IsSwitchCode(state.Board(x, y))) return std::nullopt;
    }
  }
  // Start from every cell but the player's frozen and every key and block
  // where it starts, and let the possible steps thaw cells and carry keys
  // and blocks on until no step leads out of what is allowed: then every
  // play stays within it, step by step from the start.
  MovableReach reach{StartCells(state, [](int code) { return code == Key; }),
                     StartCells(state, [](int code) { return IsBlock(code); })};
  std::vector<bool> frozen(kCells, true);
  frozen[CellIndex(state.PlayerX, state.PlayerY)] = false;
  for (bool changed = true; changed;) {
    changed = ThawOnce(state, held, reach, frozen);
    changed = GrowReach(frozen, reach.key) || changed;
    changed = GrowReach(frozen, reach.block) || changed;
  }
  FrozenCells cells;
  for (std::size_t i = 0; i < kCells; ++i) {
    cells.frozen[i] = frozen[i];
    cells.key_may_stand[i] = reach.key[i];
  }
  cells.doors_shut = DoorsFrozen(state, frozen);
  return cells;
}

bool FrozenCellsShowNeeded(const GameState& state, BoardCell block) {
  if (!Board::IsVisible(block.x, block.y) || !IsBlock(state.Board(block.x, block.y))) return false;
  const std::optional<FrozenCells> cells = FindFrozenCells(state, block);
  return cells && cells->doors_shut;
}

}  // namespace pokorin::tools
