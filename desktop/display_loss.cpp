#include "desktop/display_loss.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace pokorin {

void EndForLostDisplay() {
  // The window system's own connection and the key reader's may both find
  // the display gone; only the first says so.
  static std::atomic<bool> said{false};
  if (!said.exchange(true)) {
    std::fputs("pokorin: lost the connection to the display\n", stderr);
    std::fflush(stderr);
  }
  // Nothing more can be drawn, and the handlers beneath would only touch a
  // dead connection: end at once.
  std::_Exit(1);
}

}  // namespace pokorin
