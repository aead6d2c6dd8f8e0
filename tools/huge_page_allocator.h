// An allocator for the searches' big tables. Blocks of 2 MiB and more are
// asked to sit on huge pages, so that the random lookups of a hash index do
// not each pay for a page-table walk, and freed ones are kept for the next
// search: memory touched for the first time is slow to come by, and one
// check runs many searches in a row.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace pokorin::tools {

void* AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void* block, std::size_t bytes);

template <typename T>
struct HugePageAllocator {
  using value_type = T;
  static constexpr std::size_t kLarge = std::size_t{2} << 20;

  HugePageAllocator() = default;
  template <typename U>
  HugePageAllocator(const HugePageAllocator<U>&) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLarge) return static_cast<T*>(::operator new(bytes));
    return static_cast<T*>(AllocateLargeBlock(bytes));
  }

  void deallocate(T* block, std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLarge) {
      ::operator delete(block);
    } else {
      FreeLargeBlock(block, bytes);
    }
  }

  template <typename U>
  bool operator==(const HugePageAllocator<U>&) const { return true; }
};

template <typename T>
using HugeVector = std::vector<T, HugePageAllocator<T>>;

}  // namespace pokorin::tools
