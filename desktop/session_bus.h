// The session bus for the accessibility bridge: opened beside the start-up,
// or named as none before it where none can be found.
#pragma once

#include <QStringView>
#include <functional>
#include <string>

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

// Whether the D-Bus library could find a session bus for this process: its
// address is named, the user's bus socket is in place, or the launcher it
// would run to find or start one (dbus-launch, looked for in `launcher_dir`
// and then along PATH, or along `default_path` where there is no PATH) is
// installed. `variable` looks up the environment.
bool SessionBusMayBeFound(const std::function<const char*(const char*)>& variable,
                          const std::string& launcher_dir = "/usr/bin",
                          const std::string& default_path = "/bin:/usr/bin");

// Where no session bus can be found, the library's own look-up forks a child
// only for it to find no launcher: milliseconds of a copied process beside
// the start-up, and a fork from a threaded process. There the bus is named
// as none ("disabled:", an address the library refuses at once), so the
// toolkit's bridge goes without it straight away, as it would have in the
// end. Returns whether a bus may be found. Call before any thread starts:
// it may change the environment.
bool ForgoSessionBusWhereNoneCanBeFound();

}  // namespace pokorin
