#include "desktop/heap_growth.h"

#include <malloc.h>

namespace pokorin {

namespace {

constexpr int kHeapStepBytes = 1 << 20;

}  // namespace

// Setting the step also keeps the allocator's threshold for mapping large
// blocks on their own at its first 128 KiB: the game makes its pictures,
// sounds and synthesizer once, so no large block comes and goes in play.
void GrowHeapsInLargeSteps() { mallopt(M_TOP_PAD, kHeapStepBytes); }

}  // namespace pokorin
