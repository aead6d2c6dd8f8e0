/*
 * Keeps packed states end to end in one arena, with the parent and move of state i at place i of
 * two parallel arrays, and finds known states by linear probing. A caller hashes a key, may
 * prefetch with that hash, and then passes the same hash to Insert, which returns the stored index
 * or appends to all three arrays. Indexes stay valid as the table grows, but pointers from key()
 * may not survive an insertion. After DropIndex the arrays can still be read.
 */
#include "tools/search/state_set.h"

#include <algorithm>

#include "tools/search/step.h"

namespace pokorin::tools {

namespace {

constexpr std::uint64_t kHashHalf = 0xffffffff00000000ull;
constexpr int kFirstSlotBits = 16;

}  // namespace

StateSet::StateSet(std::size_t words) : words_(words) {
  slots_.assign(std::size_t{1} << kFirstSlotBits, 0);
  mask_ = slots_.size() - 1;
  shift_ = 64 - kFirstSlotBits;
}

std::uint64_t StateSet::Hash(const std::uint64_t* key, std::size_t words) {
  std::uint64_t h = 0x9e3779b97f4a7c15ull;
  for (std::size_t i = 0; i < words; ++i) {
    h = (h ^ key[i]) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 29;
  return h;
}

void StateSet::Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[Home(hash)]); }

void StateSet::PrefetchCandidates(std::uint64_t hash) const {
  const std::uint64_t tag = hash & kHashHalf;
  for (std::size_t slot = Home(hash); slots_[slot] != 0; slot = (slot + 1) & mask_) {
    if ((slots_[slot] & kHashHalf) == tag) {
      __builtin_prefetch(key(static_cast<std::uint32_t>(slots_[slot] & 0xffffffffu) - 1));
    }
  }
}

bool StateSet::SameKey(std::uint32_t index, const std::uint64_t* key) const {
  const std::uint64_t* stored = this->key(index);
  for (std::size_t w = 0; w < words_; ++w) {
    if (stored[w] != key[w]) return false;
  }
  return true;
}

StateSet::Found StateSet::Insert(const std::uint64_t* key, std::uint64_t hash, std::uint32_t parent,
                                 std::uint8_t move) {
  const std::uint64_t tag = hash & kHashHalf;
  std::size_t slot = Home(hash);
  while (slots_[slot] != 0) {
    if ((slots_[slot] & kHashHalf) == tag) {
      const auto index = static_cast<std::uint32_t>(slots_[slot] & 0xffffffffu) - 1;
      if (SameKey(index, key)) return {index, false};
    }
    slot = (slot + 1) & mask_;
  }
  const auto index = static_cast<std::uint32_t>(size());
  // The + 1 keeps state 0 with a zero tag from looking like an empty slot.
  slots_[slot] = tag | (std::uint64_t{index} + 1);
  arena_.insert(arena_.end(), key, key + words_);
  parent_.push_back(parent);
  move_.push_back(move);
  // At most half the slots stay filled, so probes end at an empty one: 65536 slots grow when the
  // 32769th state arrives.
  if (size() * 2 > slots_.size()) Grow();
  return {index, true};
}

void StateSet::Grow() {
  HugeVector<std::uint64_t> old(slots_.size() * 2, 0);
  old.swap(slots_);
  mask_ = slots_.size() - 1;
  --shift_;
  for (const std::uint64_t entry : old) {
    if (entry == 0) continue;
    // An entry can stand in for its hash, since Home uses bits of the high half alone while shift_
    // is at least 32.
    std::size_t slot = Home(entry);
    while (slots_[slot] != 0) slot = (slot + 1) & mask_;
    slots_[slot] = entry;
  }
}

std::string StateSet::PathTo(std::size_t i) const {
  std::string path;
  // State 0 is the root, so its own parent and move are not read.
  while (i != 0) {
    path += DirectionLetter(kSearchDirections[move_[i]]);
    i = parent_[i];
  }
  std::reverse(path.begin(), path.end());
  return path;
}

void StateSet::DropIndex() {
  slots_.clear();
  slots_.shrink_to_fit();
  mask_ = 0;
}

std::size_t StateSet::bytes() const {
  return arena_.capacity() * sizeof(std::uint64_t) + parent_.capacity() * sizeof(std::uint32_t) +
         move_.capacity() + slots_.capacity() * sizeof(std::uint64_t);
}

}  // namespace pokorin::tools
