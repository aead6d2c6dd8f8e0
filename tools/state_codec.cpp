/*
 * Packs the cells of a board that can change into 64-bit words. The constructor fixes the layout
 * from the start board: which cells are stored, which codes they may hold and where their bits
 * lie, so a key has meaning just to a codec with that layout. Encode fills a key from a whole
 * board, while Patch brings a copy of the parent's key up to date from the offsets that DiffBoards
 * lists. Decode and CellAt read through the same cell table and take what is not stored from the
 * start board.
 */
#include "tools/state_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/rules.h"

namespace pokorin::tools {

int DiffBoards(const Board& before, const Board& after, std::array<std::uint8_t, kBoardBytes>& offsets) {
  unsigned char a[kBoardBytes];
  unsigned char b[kBoardBytes];
  std::memcpy(a, &before, kBoardBytes);
  std::memcpy(b, &after, kBoardBytes);
  int count = 0;
  // Whole words are compared, so kBoardBytes has to be a multiple of 8.
  for (int word = 0; word < kBoardBytes / 8; ++word) {
    std::uint64_t wa;
    std::uint64_t wb;
    std::memcpy(&wa, a + word * 8, 8);
    std::memcpy(&wb, b + word * 8, 8);
    std::uint64_t differ = wa ^ wb;
    while (differ != 0) {
      // If differ is 0x50000, its lowest set bit is 16, and 16 / 8 gives byte 2. The whole byte is
      // then cleared, so a cell with several differing bits is listed once. Counting from the low
      // end matches memory order on a little-endian machine.
      const int byte = std::countr_zero(differ) / 8;
      offsets[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(word * 8 + byte);
      differ &= ~(std::uint64_t{0xff} << (byte * 8));
    }
  }
  return count;
}

StateCodec::StateCodec(const GameState& start) {
  std::memcpy(base_.data(), &start.Board, kBoardBytes);
  cell_at_offset_.fill(-1);
  for (int x = Board::kMinX; x <= Board::kMaxX; ++x) {
    for (int y = Board::kMinY; y <= Board::kMaxY; ++y) {
      margin_[BoardOffset(x, y)] = !Board::IsVisible(x, y);
    }
  }

  bool yellow = false;
  bool key = false;
  bool blue_target[kBoardBytes] = {};
  std::array<bool, kCellCodeCount> blocks{};
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      const CellCode code = start.Board(x, y);
      yellow = yellow || code == YellowSwitch;
      key = key || code == Key;
      if (IsBlock(code)) blocks[code] = true;
      if (code == BlueSwitch) {
        for (auto [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
          if (Board::IsVisible(x + dx, y + dy)) blue_target[BoardOffset(x + dx, y + dy)] = true;
        }
      }
    }
  }
  for (int turn = 0; turn < 3; ++turn) {
    for (int code = FirstBlock; code <= LastBlock; ++code) {
      if (blocks[static_cast<std::size_t>(code)]) blocks[static_cast<std::size_t>(kaiten(static_cast<std::int16_t>(code)))] = true;
    }
  }

  // What may ever stand on a cell that changes: ground, the player, a key, a
  // block in any of its turns.
  std::vector<CellCode> movable{Ground, PlayerCell};
  if (key) movable.push_back(Key);
  for (int code = FirstBlock; code <= LastBlock; ++code) {
    if (blocks[static_cast<std::size_t>(code)]) movable.push_back(static_cast<CellCode>(code));
  }

  int bit = 0;
  for (int x = 1; x <= kBoardColumns; ++x) {
    for (int y = 1; y <= kBoardRows; ++y) {
      const int offset = BoardOffset(x, y);
      const CellCode code = start.Board(x, y);
      const bool pest_target = blue_target[offset];
      // A Tree can change through a yellow switch or a blue one two cells away, a Door just
      // through the blue one; otherwise they need no bits.
      const bool fixed = (code == Tree && !yellow && !pest_target) || (code == Door && !pest_target);
      if (fixed) continue;
      std::vector<CellCode> codes = movable;
      // The cell's own start code may be missing from movable, as with a switch or a pest.
      codes.push_back(code);
      if (yellow) codes.push_back(Tree);
      if (pest_target) codes.push_back(Pest);
      const int alphabet = AlphabetFor(std::move(codes));
      const int bits = alphabets_[static_cast<std::size_t>(alphabet)].bits;
      // With 3 bits due at bit 62, 2 are skipped and the cell starts word 1 at shift 0, so Value
      // and Put touch a single word.
      if (bit % 64 + bits > 64) bit += 64 - bit % 64;  // no cell straddles two words
      cell_at_offset_[static_cast<std::size_t>(offset)] = static_cast<std::int16_t>(cells_.size());
      cells_.push_back({static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(bit / 64),
                        static_cast<std::uint8_t>(bit % 64), static_cast<std::uint8_t>(alphabet)});
      bit += bits;
    }
  }
  words_ = std::max<std::size_t>(1, (static_cast<std::size_t>(bit) + 63) / 64);
}

int StateCodec::AlphabetFor(std::vector<CellCode> codes) {
  // Sorted and without repeats, equal sets compare equal and their cells share one alphabet.
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  for (std::size_t i = 0; i < alphabets_.size(); ++i) {
    if (alphabets_[i].codes == codes) return static_cast<int>(i);
  }
  Alphabet alphabet;
  alphabet.index_of.fill(0xff);
  for (std::size_t i = 0; i < codes.size(); ++i) alphabet.index_of[codes[i]] = static_cast<std::uint8_t>(i);
  alphabet.bits = std::max(1, static_cast<int>(std::bit_width(codes.size() - 1)));
  alphabet.codes = std::move(codes);
  alphabets_.push_back(std::move(alphabet));
  return static_cast<int>(alphabets_.size() - 1);
}

std::uint64_t StateCodec::Value(const std::uint64_t* key, const Cell& cell) const {
  const int bits = alphabets_[cell.alphabet].bits;
  return (key[cell.word] >> cell.shift) & ((std::uint64_t{1} << bits) - 1);
}

void StateCodec::Put(std::uint64_t* key, const Cell& cell, std::uint64_t value) const {
  const int bits = alphabets_[cell.alphabet].bits;
  const std::uint64_t mask = ((std::uint64_t{1} << bits) - 1) << cell.shift;
  // Old bits are cleared first; a value wider than the cell would spill into its neighbours.
  key[cell.word] = (key[cell.word] & ~mask) | (value << cell.shift);
}

void StateCodec::Encode(const Board& board, std::uint64_t* key) const {
  unsigned char bytes[kBoardBytes];
  std::memcpy(bytes, &board, kBoardBytes);
  std::fill(key, key + words_, 0);
  for (const Cell& cell : cells_) {
    Put(key, cell, alphabets_[cell.alphabet].index_of[bytes[cell.offset]]);
  }
}

void StateCodec::Decode(const std::uint64_t* key, GameState& state) const {
  std::array<CellCode, kBoardBytes> bytes = base_;
  int player = -1;
  for (const Cell& cell : cells_) {
    const CellCode code = alphabets_[cell.alphabet].codes[Value(key, cell)];
    bytes[cell.offset] = code;
    if (code == PlayerCell) player = cell.offset;
  }
  std::memcpy(static_cast<void*>(&state.Board), bytes.data(), kBoardBytes);
  // Offsets run down one column before the next begins: with a height of 10, offset 23 would be
  // column kMinX + 2 and row kMinY + 3. This needs a PlayerCell among the stored cells.
  state.PlayerX = static_cast<std::int16_t>(player / Board::kHeight + Board::kMinX);
  state.PlayerY = static_cast<std::int16_t>(player % Board::kHeight + Board::kMinY);
}

bool StateCodec::Patch(const Board& after, const std::array<std::uint8_t, kBoardBytes>& offsets,
                       int count, std::uint64_t* key) const {
  // On entry key has to hold the packing of the board before the step. When false is returned it
  // may be partly rewritten.
  unsigned char bytes[kBoardBytes];
  std::memcpy(bytes, &after, kBoardBytes);
  for (int i = 0; i < count; ++i) {
    const std::uint8_t offset = offsets[static_cast<std::size_t>(i)];
    const std::int16_t index = cell_at_offset_[offset];
    if (index < 0) {
      // Margin cells are not part of the state, so their changes are ignored; a change on a fixed
      // visible cell fails.
      if (margin_[offset]) continue;
      return false;
    }
    const Cell& cell = cells_[static_cast<std::size_t>(index)];
    const std::uint8_t value = alphabets_[cell.alphabet].index_of[bytes[offset]];
    if (value == 0xff) return false;
    Put(key, cell, value);
  }
  return true;
}

CellCode StateCodec::CellAt(const std::uint64_t* key, int x, int y) const {
  const int offset = BoardOffset(x, y);
  const std::int16_t index = cell_at_offset_[static_cast<std::size_t>(offset)];
  if (index < 0) return base_[static_cast<std::size_t>(offset)];
  const Cell& cell = cells_[static_cast<std::size_t>(index)];
  return alphabets_[cell.alphabet].codes[Value(key, cell)];
}

}  // namespace pokorin::tools
