#include "tools/checks/block_roles.h"

#include <array>
#include <bitset>
#include <deque>

#include "tools/search/step.h"

namespace pokorin::tools {

namespace {

// A stage has at most 117 blocks (120 cells less the player, a key and a door).
using BlockSet = std::bitset<128>;

struct BlockCells {
  std::vector<BlockRole> roles;
  std::vector<CellCode> codes;
  std::array<std::array<int, kBoardRows + 1>, kBoardColumns + 1> index{};  // -1: no block starts there
};

BlockCells StartBlocks(const GameState& start) {
  BlockCells blocks;
  for (auto& column : blocks.index) column.fill(-1);
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      if (!IsBlock(start.Board(x, y))) continue;
      blocks.index[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = static_cast<int>(blocks.roles.size());
      BlockRole role;
      role.x = x;
      role.y = y;
      blocks.roles.push_back(role);
      blocks.codes.push_back(start.Board(x, y));
    }
  }
  return blocks;
}

// Per state, which blocks stand on their start cells with their start codes,
// and where the player stands.
struct StateFacts {
  std::vector<BlockSet> in_place;
  std::vector<std::int8_t> player_x;
  std::vector<std::int8_t> player_y;
};

StateFacts ReadStates(const StateGraph& graph, const BlockCells& blocks) {
  StateFacts facts;
  facts.in_place.resize(graph.size());
  facts.player_x.resize(graph.size());
  facts.player_y.resize(graph.size());
  GameState state;
  for (std::uint32_t id = 0; id < graph.size(); ++id) {
    if (id == 0) {
      graph.Decode(id, state);
    } else {
      graph.DecodeFrom(id - 1, id, state);
    }
    for (std::size_t b = 0; b < blocks.roles.size(); ++b) {
      facts.in_place[id][b] = state.Board(blocks.roles[b].x, blocks.roles[b].y) == blocks.codes[b];
    }
    facts.player_x[id] = static_cast<std::int8_t>(state.PlayerX);
    facts.player_y[id] = static_cast<std::int8_t>(state.PlayerY);
  }
  return facts;
}

// Per state, the blocks that some way from the start to it never touched:
// a block stays in a state's set only along steps into states where it still
// stands in place, since touching it (pushing it, hitting it, a pest over
// it) leaves its cell without its start code at least once.
std::vector<BlockSet> UntouchedOnSomeWay(const StateGraph& graph, const StateFacts& facts) {
  std::vector<BlockSet> untouched(graph.size());
  if (graph.size() == 0) return untouched;
  untouched[0] = facts.in_place[0];
  std::vector<bool> queued(graph.size(), false);
  std::deque<std::uint32_t> queue{0};
  queued[0] = true;
  while (!queue.empty()) {
    const std::uint32_t id = queue.front();
    queue.pop_front();
    queued[id] = false;
    for (int d = 0; d < 4; ++d) {
      const std::uint32_t to = graph.Successor(id, d);
      if (to >= graph.size()) continue;
      const BlockSet more = untouched[id] & facts.in_place[to] & ~untouched[to];
      if (more.none()) continue;
      untouched[to] |= more;
      if (!queued[to]) {
        queued[to] = true;
        queue.push_back(to);
      }
    }
  }
  return untouched;
}

}  // namespace

std::vector<BlockRole> FindBlockRoles(const StateGraph& graph) {
  GameState start;
  graph.Decode(0, start);
  BlockCells blocks = StartBlocks(start);
  const StateFacts facts = ReadStates(graph, blocks);
  const std::vector<BlockSet> untouched = UntouchedOnSomeWay(graph, facts);
  for (std::uint32_t id = 0; id < graph.size(); ++id) {
    for (int d = 0; d < 4; ++d) {
      const std::uint32_t to = graph.Successor(id, d);
      if (to == kClearStep) {
        for (std::size_t b = 0; b < blocks.roles.size(); ++b) {
          if (untouched[id][b] && !blocks.roles[b].clear_without_it) blocks.roles[b].clear_without_it = id;
        }
        continue;
      }
      if (to == kNoChange || !graph.Live(id)) continue;
      // A step into a block's start cell while the block stands there
      // untouched is its first push (or its collision).
      const auto direction = kSearchDirections[static_cast<std::size_t>(d)];
      const int x = facts.player_x[id] + StepX(direction);
      const int y = facts.player_y[id] + StepY(direction);
      if (!Board::IsVisible(x, y)) continue;
      const int b = blocks.index[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
      if (b >= 0 && untouched[id][static_cast<std::size_t>(b)]) {
        BlockRole& role = blocks.roles[static_cast<std::size_t>(b)];
        ++role.pushes_from_live;
        if (!graph.Live(to) && !role.spoiling_push) role.spoiling_push = GraphMove{id, d};
      }
      // The cell two steps ahead is where a pushed block crashes; no pest of
      // a blue switch one step ahead can land there.
      const int bx = x + StepX(direction);
      const int by = y + StepY(direction);
      if (to >= graph.size() || !Board::IsVisible(bx, by)) continue;
      const int hit = blocks.index[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)];
      if (hit < 0 || !untouched[id][static_cast<std::size_t>(hit)] || facts.in_place[to][static_cast<std::size_t>(hit)]) continue;
      BlockRole& role = blocks.roles[static_cast<std::size_t>(hit)];
      ++role.crashes_from_live;
      if (!graph.Live(to) && !role.spoiling_crash) role.spoiling_crash = GraphMove{id, d};
    }
  }
  return std::move(blocks.roles);
}

UntouchedStates StatesLeavingCellAlone(const StateGraph& graph, int x, int y) {
  UntouchedStates states;
  states.reached.assign(graph.size(), false);
  states.parent.assign(graph.size(), 0);
  states.d.assign(graph.size(), 0);
  if (graph.size() == 0) return states;
  const CellCode code = graph.CellAt(0, x, y);
  std::vector<std::uint32_t> queue{0};
  states.reached[0] = true;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::uint32_t id = queue[head];
    for (int d = 0; d < 4; ++d) {
      const std::uint32_t to = graph.Successor(id, d);
      if (to >= graph.size() || states.reached[to] || graph.CellAt(to, x, y) != code) continue;
      states.reached[to] = true;
      states.parent[to] = id;
      states.d[to] = static_cast<std::uint8_t>(d);
      queue.push_back(to);
    }
  }
  return states;
}

std::string UntouchedStates::PathTo(std::uint32_t id) const {
  std::string path;
  for (; id != 0; id = parent[id]) path += DirectionLetter(kSearchDirections[d[id]]);
  return {path.rbegin(), path.rend()};
}

}  // namespace pokorin::tools
