// The message panel's surface and the two hint toggles at its left: what the
// panel's drawing and the toggles' handlers work on, lent by their owner.
#pragma once

#include "ui/picture_surface.h"

class QWidget;

namespace pokorin {

struct MessagePanelView {
  Surface& Picture2;
  QWidget& commentON;   // shown while hints are on
  QWidget& commentOFF;  // shown while hints are off
};

}  // namespace pokorin
