// Packs a game state into a few 64-bit words: only the cells that can ever
// change are stored, each as an index into the codes it can ever hold.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/board.h"
#include "core/game_state.h"

namespace pokorin::tools {

// A board as raw bytes, in the Board's own order: offset (x + 1) * 14 + y + 1.
constexpr int kBoardBytes = Board::kWidth * Board::kHeight;
static_assert(sizeof(Board) == kBoardBytes && std::is_trivially_copyable_v<Board>);

constexpr int BoardOffset(int x, int y) {
  return (x - Board::kMinX) * Board::kHeight + (y - Board::kMinY);
}

// A board's cells as bytes, in that order.
inline const unsigned char* BoardBytes(const Board& board) { return reinterpret_cast<const unsigned char*>(&board); }

// Offsets at which two boards differ; returns how many.
int DiffBoards(const Board& before, const Board& after, std::array<std::uint8_t, kBoardBytes>& offsets);

class StateCodec {
 public:
  // Works out, from the start of a stage, which cells may change and what
  // they may hold: a tree only changes where a switch can reach it, a door
  // only where a blue switch can, pests never move, and blocks only ever
  // hold the turns of the codes the stage starts with.
  explicit StateCodec(const GameState& start);

  std::size_t words() const { return words_; }

  void Encode(const Board& board, std::uint64_t* key) const;
  // The board and the player's position of a packed state.
  void Decode(const std::uint64_t* key, GameState& state) const;
  // The same, when `state` already holds the decoding of `previous`: only
  // the cells whose bits differ are rewritten.
  void DecodeFrom(const std::uint64_t* previous, const std::uint64_t* key, GameState& state) const;

  // Rewrites the packed key for cells that a step changed; margin cells are
  // ignored, since no rule ever reads them. False when a changed cell is one
  // the codec thought could not change (then the key is not to be trusted).
  bool Patch(const Board& after, const std::array<std::uint8_t, kBoardBytes>& offsets, int count,
             std::uint64_t* key) const;

  // The code of one visible cell of a packed state, without decoding it all.
  CellCode CellAt(const std::uint64_t* key, int x, int y) const;

 private:
  struct Cell {
    std::uint8_t offset;
    std::uint8_t word;
    std::uint8_t shift;
    std::uint8_t alphabet;  // index into alphabets_
    std::uint64_t mask;     // of the value, before shifting
    const CellCode* codes;  // the alphabet's codes, by value
  };
  struct Alphabet {
    std::array<std::uint8_t, 256> index_of;  // 0xff: never held
    std::vector<CellCode> codes;
    int bits;
  };

  std::uint64_t Value(const std::uint64_t* key, const Cell& cell) const;
  void Put(std::uint64_t* key, const Cell& cell, std::uint64_t value) const;
  int AlphabetFor(std::vector<CellCode> codes);

  std::array<CellCode, kBoardBytes> base_{};  // the start board, as bytes
  std::vector<Cell> cells_;
  // The same cells laid out for decoding word by word: where each word's
  // cells begin in cells_, and each cell's codes by value, 32 to a cell.
  struct DecodeCell {
    std::uint8_t offset;
    std::uint8_t bits;
    std::uint8_t mask;
  };
  std::vector<std::uint16_t> word_begin_;
  std::vector<DecodeCell> decode_cells_;
  std::vector<std::uint16_t> cell_at_bit_;  // 64 per word: the cell holding that bit
  std::vector<CellCode> codes_by_value_;
  std::vector<std::uint8_t> value_by_code_;  // 32 per cell: 0xff for codes it never holds
  std::vector<Alphabet> alphabets_;
  std::array<std::int16_t, kBoardBytes> cell_at_offset_{};  // -1: never changes
  bool margin_[kBoardBytes] = {};
  std::size_t words_ = 1;
};

}  // namespace pokorin::tools
