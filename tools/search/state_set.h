// The states a breadth-first search has found: packed states in the order
// they were found (which is also the search's queue), the step that first
// reached each, and an open-addressing index over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/search/huge_page_allocator.h"

namespace pokorin::tools {

class StateSet {
 public:
  static constexpr std::uint32_t kAbsent = 0xffffffffu;

  explicit StateSet(std::size_t words);

  std::size_t size() const { return parent_.size(); }
  std::size_t words() const { return words_; }
  const std::uint64_t* key(std::size_t i) const { return &arena_[i * words_]; }
  std::uint32_t parent(std::size_t i) const { return parent_[i]; }
  // Index into kSearchDirections of the step from the parent.
  std::uint8_t move(std::size_t i) const { return move_[i]; }

  static std::uint64_t Hash(const std::uint64_t* key, std::size_t words);
  // Asks for the index slot of a hash to be brought into cache ahead of use.
  void Prefetch(std::uint64_t hash) const;
  // Once that slot is in cache: asks for the stored states that may match.
  void PrefetchCandidates(std::uint64_t hash) const;

  // The index of the state, adding it (with its first step) when new.
  struct Found {
    std::uint32_t index;
    bool added;
  };
  Found Insert(const std::uint64_t* key, std::uint64_t hash, std::uint32_t parent, std::uint8_t move);

  // The moves from the first state to state i, as letters.
  std::string PathTo(std::size_t i) const;

  // Frees the index once no more states will be looked up or added.
  void DropIndex();

  std::size_t bytes() const;

 private:
  void Grow();
  std::size_t Home(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> shift_); }
  bool SameKey(std::uint32_t index, const std::uint64_t* key) const;

  std::size_t words_;
  HugeVector<std::uint64_t> arena_;
  HugeVector<std::uint32_t> parent_;
  HugeVector<std::uint8_t> move_;
  // Each slot: the high half of the state's hash, then its index + 1; 0 is
  // empty. A state's home slot is given by the top bits of its hash, so the
  // index grows from the slots alone, and the hash half spares most visits
  // to the arena.
  HugeVector<std::uint64_t> slots_;
  std::size_t mask_ = 0;
  int shift_ = 64;  // 64 - log2(slot count)
};

}  // namespace pokorin::tools
