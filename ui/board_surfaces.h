// The surfaces of the board picture: what the board renderer and the circle
// wipe draw on, lent by whoever owns them (the window, or a test).
#pragma once

#include "ui/picture_surface.h"

namespace pokorin {

struct BoardSurfaces {
  const Surface& chara;  // the tile sheet, never shown
  Surface& back1;        // the off-screen board
  Surface& back2;        // the wipe's working frame
  Surface& Picture1;     // the board the player sees
};

}  // namespace pokorin
