// How the program's heaps grow.
#pragma once

namespace pokorin {

// Has every heap grow by at least a mebibyte at a time, not 128 KiB. While
// the main thread maps the toolkit's window-system plugin, the fonts' side
// thread reads the font configuration, a flood of small blocks; in 128 KiB
// steps its heap took some sixty mprotect calls, and each one holds the
// process's memory map against the main thread's mappings and page faults.
// Call first thing, before any thread starts.
void GrowHeapsInLargeSteps();

}  // namespace pokorin
