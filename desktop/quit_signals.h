// Ending the program cleanly when the system asks it to (SIGTERM, SIGINT,
// SIGHUP): the same end as a confirmed quit, without asking.
#pragma once

namespace pokorin {

class QtPlatform;

// Installs the signal handlers and wakes the event loop when one arrives, so
// the platform's quit handler runs even while the game sits idle.
void InstallQuitSignals(QtPlatform& platform);

}  // namespace pokorin
