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

SessionBusOpening SessionBusOpening::Start() { return StartFor(QGuiApplication::platformName()); }

SessionBusOpening SessionBusOpening::StartFor(QStringView platform) {
  SessionBusOpening opening;
  // The toolkit keeps the connection: the bridge's own request for it
  // returns it, once opened.
  if (PlatformHasBridge(platform)) opening.thread_ = SideThread([] { QDBusConnection::sessionBus(); });
  return opening;
}

void SessionBusOpening::Join() {
  if (thread_.Joinable()) thread_.Join();
}

}  // namespace pokorin
