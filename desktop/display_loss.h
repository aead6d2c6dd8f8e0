// Ending the program when its display goes away under it: one line on
// standard error and status 1, from whichever connection notices first.
#pragma once

namespace pokorin {

[[noreturn]] void EndForLostDisplay();

}  // namespace pokorin
