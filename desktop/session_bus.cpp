#include "desktop/session_bus.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace pokorin {

namespace {

// The platforms whose integration brings the toolkit's accessibility bridge.
bool PlatformHasBridge(QStringView platform) {
  return platform == u"xcb" || platform.startsWith(u"wayland");
}

}  // namespace

SideThread StartOpeningSessionBus() { return StartOpeningSessionBus(QGuiApplication::platformName()); }

SideThread StartOpeningSessionBus(QStringView platform) {
  if (!PlatformHasBridge(platform)) return {};
  // The toolkit keeps the connection: the bridge's own request for it
  // returns it, once opened.
  return SideThread([] { QDBusConnection::sessionBus(); });
}

}  // namespace pokorin
