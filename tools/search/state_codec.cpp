/*
 * Turns boards into short bit keys and back. The constructor fixes a layout from the start board:
 * each cell that may change gets a bit field wide enough for the codes it may hold, plus flat
 * tables for reading it quickly. Encode and Decode work on whole boards; for a single step,
 * DiffBoards lists the changed cells and Patch rewrites just those in a copy of the parent's key.
 * DecodeFrom turns one decoded state into another by way of their keys. A key has to be read with
 * the layout it was written with.
 */
#include "tools/search/state_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/rules.h"

namespace pokorin::tools {

int DiffBoards(const Board& before, const Board& after, std::array<std::uint8_t, kBoardBytes>& offsets) {
  // Only the visible columns: a step may also write the margin, but nothing
  // ever reads it there.
  constexpr int kFirst = BoardOffset(1, Board::kMinY);
  constexpr int kEnd = BoardOffset(kBoardColumns + 1, Board::kMinY);
  const unsigned char* a = BoardBytes(before);
  const unsigned char* b = BoardBytes(after);
  int count = 0;
  // Offsets come out in ascending order. The last block of 16 may run past kEnd, so each hit is
  // checked against kEnd before it is stored.
  for (int at = kFirst; at < kEnd; at += 16) {
#ifdef __SSE2__
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at));
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at));
    // Equal bytes give 1 bits, so the mask is inverted; the cut to 16 bits drops the ones that
    // inverting sets above the block.
    unsigned differ = ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(va, vb))) & 0xffffu;
#else
    unsigned differ = 0;
    for (int i = 0; i < 16; ++i) differ |= static_cast<unsigned>(a[at + i] != b[at + i]) << i;
#endif
    // Takes the lowest set bit, then clears it: if bytes 3 and 5 differ, differ is 40 and gives 3,
    // then 32 and gives 5.
    while (differ != 0) {
      const int byte = std::countr_zero(differ);
      if (at + byte < kEnd) offsets[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(at + byte);
      differ &= differ - 1;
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
        // A blue switch at (3, 4) marks (5, 4), (1, 4), (3, 6) and (3, 2), as far as they are
        // visible. A tree or door there needs a stored field, since the cell may come to hold a
        // pest.
        for (auto [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}}) {
          if (Board::IsVisible(x + dx, y + dy)) blue_target[BoardOffset(x + dx, y + dy)] = true;
        }
      }
    }
  }
  // Closes the set under kaiten: three passes complete a cycle of four codes even if each pass
  // adds only one of them.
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
      const bool fixed = (code == Tree && !yellow && !pest_target) || (code == Door && !pest_target);
      if (fixed) continue;
      std::vector<CellCode> codes = movable;
      // The start code may be none of the movable ones, a switch for example. Adding one that is
      // already there does no harm, as AlphabetFor removes duplicates.
      codes.push_back(code);
      if (yellow) codes.push_back(Tree);
      if (pest_target) codes.push_back(Pest);
      const int alphabet = AlphabetFor(std::move(codes));
      const int bits = alphabets_[static_cast<std::size_t>(alphabet)].bits;
      // With bit at 62 and a field of 4 bits, 66 > 64, so bit moves on to 64 and the field starts
      // word 1 at shift 0.
      if (bit % 64 + bits > 64) bit += 64 - bit % 64;  // no cell straddles two words
      cell_at_offset_[static_cast<std::size_t>(offset)] = static_cast<std::int16_t>(cells_.size());
      cells_.push_back({static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(bit / 64),
                        static_cast<std::uint8_t>(bit % 64), static_cast<std::uint8_t>(alphabet),
                        (std::uint64_t{1} << bits) - 1, nullptr});
      bit += bits;
    }
  }
  // Filled in only now that alphabets_ has stopped growing. The pointers go to the code vectors'
  // own buffers, which stay in place when the codec is moved.
  for (Cell& cell : cells_) cell.codes = alphabets_[cell.alphabet].codes.data();
  // Rounds up, so 65 bits take 2 words; a board with no changing cell still gets one word.
  words_ = std::max<std::size_t>(1, (static_cast<std::size_t>(bit) + 63) / 64);
  word_begin_.assign(words_ + 1, static_cast<std::uint16_t>(cells_.size()));
  codes_by_value_.assign(cells_.size() * 32, PlayerCell);
  // Going backwards, the last write to a word's entry is its lowest cell index, and inserting at
  // the front leaves decode_cells_ in the order of cells_.
  for (std::size_t c = cells_.size(); c-- > 0;) {
    word_begin_[cells_[c].word] = static_cast<std::uint16_t>(c);
    const Alphabet& alphabet = alphabets_[cells_[c].alphabet];
    decode_cells_.insert(decode_cells_.begin(),
                         {cells_[c].offset, static_cast<std::uint8_t>(alphabet.bits),
                          static_cast<std::uint8_t>(cells_[c].mask)});
    std::copy(alphabet.codes.begin(), alphabet.codes.end(), codes_by_value_.begin() + static_cast<std::ptrdiff_t>(c * 32));
  }
  // A word without cells takes the start of the next one, which makes its range empty.
  for (std::size_t w = words_; w-- > 0;) word_begin_[w] = std::min(word_begin_[w], word_begin_[w + 1]);
  value_by_code_.assign(cells_.size() * 32, 0xff);
  for (std::size_t c = 0; c < cells_.size(); ++c) {
    const Alphabet& alphabet = alphabets_[cells_[c].alphabet];
    std::copy(alphabet.index_of.begin(), alphabet.index_of.begin() + 32, value_by_code_.begin() + static_cast<std::ptrdiff_t>(c * 32));
  }
  // Every bit of a field leads to its cell: shift 6 and 3 bits in word 1 fill entries 70 to 72.
  // Padding bits keep 0 but are never looked up, because they are zero in every key and so never
  // differ.
  cell_at_bit_.assign(words_ * 64, 0);
  for (std::size_t c = 0; c < cells_.size(); ++c) {
    for (int b = 0; b < decode_cells_[c].bits; ++b) {
      cell_at_bit_[cells_[c].word * std::size_t{64} + cells_[c].shift + static_cast<std::size_t>(b)] =
          static_cast<std::uint16_t>(c);
    }
  }
}

// Returns the index of the alphabet with exactly these codes, adding it if it is new. Sorting and
// removing duplicates first lets cells with the same set share one, whatever order the codes came
// in.
int StateCodec::AlphabetFor(std::vector<CellCode> codes) {
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  for (std::size_t i = 0; i < alphabets_.size(); ++i) {
    if (alphabets_[i].codes == codes) return static_cast<int>(i);
  }
  Alphabet alphabet;
  alphabet.index_of.fill(0xff);
  for (std::size_t i = 0; i < codes.size(); ++i) alphabet.index_of[codes[i]] = static_cast<std::uint8_t>(i);
  // The highest value is size - 1, so 4 codes need 2 bits and 5 need 3. A single code would give 0
  // bits and is raised to 1.
  alphabet.bits = std::max(1, static_cast<int>(std::bit_width(codes.size() - 1)));
  alphabet.codes = std::move(codes);
  alphabets_.push_back(std::move(alphabet));
  return static_cast<int>(alphabets_.size() - 1);
}

std::uint64_t StateCodec::Value(const std::uint64_t* key, const Cell& cell) const {
  return (key[cell.word] >> cell.shift) & cell.mask;
}

// The value must fit the cell's mask: it is not cut here, and extra bits would spill into
// neighbouring fields.
void StateCodec::Put(std::uint64_t* key, const Cell& cell, std::uint64_t value) const {
  key[cell.word] = (key[cell.word] & ~(cell.mask << cell.shift)) | (value << cell.shift);
}

// Each code on the board must be in its cell's alphabet; unlike Patch, this does not check.
// Clearing the words first keeps the padding bits zero, so equal boards give equal keys.
void StateCodec::Encode(const Board& board, std::uint64_t* key) const {
  const unsigned char* bytes = BoardBytes(board);
  std::fill(key, key + words_, 0);
  for (const Cell& cell : cells_) {
    Put(key, cell, alphabets_[cell.alphabet].index_of[bytes[cell.offset]]);
  }
}

void StateCodec::Decode(const std::uint64_t* key, GameState& state) const {
  // Cells without a field are not in the key, so they come from the start board.
  alignas(8) std::array<CellCode, kBoardBytes> bytes = base_;
  const DecodeCell* cells = decode_cells_.data();
  const CellCode* codes = codes_by_value_.data();
  const std::uint16_t* word_begin = word_begin_.data();
  int player = -1;
  for (std::size_t w = 0; w < words_; ++w) {
    std::uint64_t value = key[w];
    const std::size_t end = word_begin[w + 1];
    for (std::size_t c = word_begin[w]; c < end; ++c) {
      const DecodeCell cell = cells[c];
      const CellCode code = codes[c * 32 + (value & cell.mask)];
      // Fields lie in a word from the low bits up without gaps, padding coming only at the end, so
      // shifting by each width brings the next field down.
      value >>= cell.bits;
      bytes[cell.offset] = code;
      player = code == PlayerCell ? cell.offset : player;
    }
  }
  std::memcpy(static_cast<void*>(&state.Board), bytes.data(), kBoardBytes);
  // Undoes BoardOffset: offset 59 gives x = 59 / 14 - 1 = 3 and y = 59 % 14 - 1 = 2.
  state.PlayerX = static_cast<std::int16_t>(player / Board::kHeight + Board::kMinX);
  state.PlayerY = static_cast<std::int16_t>(player % Board::kHeight + Board::kMinY);
}

void StateCodec::DecodeFrom(const std::uint64_t* previous, const std::uint64_t* key, GameState& state) const {
  unsigned char* bytes = reinterpret_cast<unsigned char*>(&state.Board);
  // If the player's cell is the same in both keys, the loop never meets it, so the old position
  // has to be the starting value.
  int player = BoardOffset(state.PlayerX, state.PlayerY);
  for (std::size_t w = 0; w < words_; ++w) {
    std::uint64_t differ = previous[w] ^ key[w];
    while (differ != 0) {
      const std::size_t c = cell_at_bit_[w * 64 + static_cast<std::size_t>(std::countr_zero(differ))];
      const Cell& cell = cells_[c];
      const CellCode code = codes_by_value_[c * 32 + ((key[w] >> cell.shift) & cell.mask)];
      bytes[cell.offset] = code;
      player = code == PlayerCell ? cell.offset : player;
      // Drops the whole field, so a cell with several differing bits is rewritten once.
      differ &= ~(cell.mask << cell.shift);
    }
  }
  state.PlayerX = static_cast<std::int16_t>(player / Board::kHeight + Board::kMinX);
  state.PlayerY = static_cast<std::int16_t>(player % Board::kHeight + Board::kMinY);
}

// The key must come in as the packed state before the step. On false, the cells ahead of the
// failing one have already been rewritten.
bool StateCodec::Patch(const Board& after, const std::array<std::uint8_t, kBoardBytes>& offsets,
                       int count, std::uint64_t* key) const {
  const unsigned char* bytes = BoardBytes(after);
  for (int i = 0; i < count; ++i) {
    const std::uint8_t offset = offsets[static_cast<std::size_t>(i)];
    const std::int16_t index = cell_at_offset_[offset];
    if (index < 0) {
      if (margin_[offset]) continue;
      return false;
    }
    const Cell& cell = cells_[static_cast<std::size_t>(index)];
    const std::uint8_t code = bytes[offset];
    // The table has 32 entries per cell; a larger code would read the next cell's entries, so it
    // counts as never held.
    const std::uint8_t value = code < 32 ? value_by_code_[static_cast<std::size_t>(index) * 32 + code] : 0xff;
    if (value == 0xff) return false;
    Put(key, cell, value);
  }
  return true;
}

CellCode StateCodec::CellAt(const std::uint64_t* key, int x, int y) const {
  const int offset = BoardOffset(x, y);
  const std::int16_t index = cell_at_offset_[static_cast<std::size_t>(offset)];
  // A cell without a field still holds what the start board had.
  if (index < 0) return base_[static_cast<std::size_t>(offset)];
  const Cell& cell = cells_[static_cast<std::size_t>(index)];
  return cell.codes[Value(key, cell)];
}

}  // namespace pokorin::tools
