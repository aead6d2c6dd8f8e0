// Window-manager hints that Qt does not set on X11. Kept apart: the X
// headers define names (None, Bool, KeyPress) that clash with Qt's.
#pragma once

class QWidget;

namespace pokorin {

// Asks the window manager to keep the top-level `window` out of the task bar
//. Call before the window is first shown.
void KeepOutOfTaskbar(QWidget& window);

}  // namespace pokorin
