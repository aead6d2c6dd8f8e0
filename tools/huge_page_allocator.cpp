#include "tools/huge_page_allocator.h"

#include <sys/mman.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <mutex>

namespace pokorin::tools {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Up to this much freed memory is kept for reuse.
constexpr std::size_t kKeepBytes = std::size_t{1} << 30;

// Freed blocks by size class: class c holds blocks of 2^c bytes.
struct KeptBlocks {
  std::mutex mutex;
  std::array<std::vector<void*>, 64> by_class;
  std::size_t bytes = 0;
};

KeptBlocks& Kept() {
  static KeptBlocks kept;
  return kept;
}

int SizeClass(std::size_t bytes) { return static_cast<int>(std::bit_width(bytes - 1)); }

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
  const int size_class = SizeClass(bytes);
  const std::size_t rounded = std::size_t{1} << size_class;
  {
    KeptBlocks& kept = Kept();
    const std::lock_guard lock(kept.mutex);
    auto& blocks = kept.by_class[static_cast<std::size_t>(size_class)];
    if (!blocks.empty()) {
      void* block = blocks.back();
      blocks.pop_back();
      kept.bytes -= rounded;
      return block;
    }
  }
  void* block = std::aligned_alloc(kHugePage, rounded);
  if (!block) throw std::bad_alloc();
  madvise(block, rounded, MADV_HUGEPAGE);  // a hint; without it all still works
  return block;
}

void FreeLargeBlock(void* block, std::size_t bytes) {
  const int size_class = SizeClass(bytes);
  const std::size_t rounded = std::size_t{1} << size_class;
  KeptBlocks& kept = Kept();
  {
    const std::lock_guard lock(kept.mutex);
    if (kept.bytes + rounded <= kKeepBytes) {
      kept.by_class[static_cast<std::size_t>(size_class)].push_back(block);
      kept.bytes += rounded;
      return;
    }
  }
  std::free(block);
}

}  // namespace pokorin::tools
