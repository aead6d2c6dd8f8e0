#include "desktop/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QGuiApplication>
#include <cstdlib>
#include <string_view>

namespace pokorin {

namespace {

// The platforms whose integration brings the toolkit's accessibility bridge.
bool PlatformHasBridge(QStringView platform) {
  return platform == u"xcb" || platform.startsWith(u"wayland");
}

bool IsSocket(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

bool IsExecutable(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Whether dbus-launch can be run from one of the colon-separated `dirs`.
bool LauncherIn(std::string_view dirs) {
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    // An empty entry is the working directory, as for any look-up along PATH.
    if (IsExecutable(std::string(dir.empty() ? "." : dir) + "/dbus-launch")) return true;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return false;
}

}  // namespace

SideThread StartOpeningSessionBus() { return StartOpeningSessionBus(QGuiApplication::platformName()); }

SideThread StartOpeningSessionBus(QStringView platform) {
  if (!PlatformHasBridge(platform)) return {};
  // The toolkit keeps the connection: the bridge's own request for it
  // returns it, once opened.
  return SideThread([] { QDBusConnection::sessionBus(); });
}

bool SessionBusMayBeFound(const std::function<const char*(const char*)>& variable,
                          const std::string& launcher_dir, const std::string& default_path) {
  // Named, even wrongly: the library tries that address and nothing else.
  if (variable("DBUS_SESSION_BUS_ADDRESS") != nullptr) return true;
  const char* runtime = variable("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0' && IsSocket(std::string(runtime) + "/bus")) return true;
  // The library runs the launcher from its own directory first, then from
  // along PATH, or along the system's default path where there is no PATH.
  const char* path = variable("PATH");
  return LauncherIn(launcher_dir + ":" + (path != nullptr ? std::string(path) : default_path));
}

bool ForgoSessionBusWhereNoneCanBeFound() {
  if (SessionBusMayBeFound([](const char* name) { return std::getenv(name); })) return true;
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  return false;
}

}  // namespace pokorin
