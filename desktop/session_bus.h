// The session bus, opened beside the start-up for the accessibility bridge.
#pragma once

#include <QStringView>

#include "platform/side_thread.h"

namespace pokorin {

// On the desktop platforms the toolkit makes its accessibility bridge when a
// control first changes or shows, and the bridge waits there for the session
// bus: a connection and a round trip on a desktop, a child process that
// looks for a bus where none is named, milliseconds either way. Opening the
// toolkit's shared connection on a side thread as soon as the application
// object exists has it ready, or nearly, by the time the window shows.
//
// Starts opening the shared session-bus connection where the platform has a
// bridge that will use it, and returns the thread doing it; on other
// platforms (offscreen) a thread that never ran. Call after the application
// object is made, and join the thread before the event loop, by when the
// bridge has waited for the same connection.
SideThread StartOpeningSessionBus();
// The same on the platform named `platform`.
SideThread StartOpeningSessionBus(QStringView platform);

}  // namespace pokorin
