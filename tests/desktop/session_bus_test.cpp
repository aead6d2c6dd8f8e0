#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QStandardPaths>

#include "desktop/session_bus.h"

namespace pokorin {
namespace {

// A bus daemon of the test's own, named as the session bus.
class PrivateSessionBus : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
      GTEST_SKIP() << "dbus-daemon is not installed (package dbus-daemon)";
    }
    daemon_.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address"});
    ASSERT_TRUE(daemon_.waitForReadyRead(10000)) << "the bus daemon gave no address";
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address_.toUtf8());
  }

  void TearDown() override {
    daemon_.kill();
    daemon_.waitForFinished();
  }

  // The connections this process holds to the bus, counted from a probe
  // connection of its own (which counts too): asking through the session
  // connection would open it.
  int ConnectionsOfThisProcess() {
    int count = 0;
    {
      QDBusConnection probe = QDBusConnection::connectToBus(address_, QStringLiteral("probe"));
      const QDBusConnectionInterface* bus = probe.interface();
      for (const QString& name : bus->registeredServiceNames().value()) {
        if (name.startsWith(u':') && bus->servicePid(name).value() == static_cast<uint>(getpid())) ++count;
      }
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("probe"));
    return count;
  }

  QProcess daemon_;
  QString address_;
};

TEST_F(PrivateSessionBus, IsOpenedBesideTheStartUpWhereAPlatformHasTheBridge) {
  for (const char16_t* platform : {u"xcb", u"wayland"}) {
    SideThread opening = StartOpeningSessionBus(platform);
    EXPECT_TRUE(opening.Joinable()) << QString::fromUtf16(platform).toStdString();
    opening.Join();
  }
  // The toolkit's one shared connection, beside the probe.
  EXPECT_EQ(ConnectionsOfThisProcess(), 2);
}

TEST_F(PrivateSessionBus, StaysClosedOnAPlatformWithoutTheBridge) {
  SideThread opening = StartOpeningSessionBus(u"offscreen");
  EXPECT_FALSE(opening.Joinable());
  opening.Join();
  EXPECT_EQ(ConnectionsOfThisProcess(), 1);
}

}  // namespace
}  // namespace pokorin
