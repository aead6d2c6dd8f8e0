#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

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

// A directory where each case lays out what the D-Bus library would look at.
class SessionBusLookup : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)).toStdString(); }

  void MakeDir(const char* name) const { ASSERT_EQ(mkdir(Path(name).c_str(), 0700), 0) << name; }

  void MakeFile(const char* name, QFile::Permissions permissions) const {
    QFile file(QString::fromStdString(Path(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    file.write("#!/bin/sh\nexit 1\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(permissions)) << name;
  }

  // A listening socket at `name`, as a user's bus leaves it.
  void MakeSocket(const char* name) {
    socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket_, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = Path(name);
    ASSERT_LT(path.size(), sizeof(address.sun_path));
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << path;
  }

  void TearDown() override {
    if (socket_ >= 0) close(socket_);
  }

  QTemporaryDir dir_;
  int socket_ = -1;
};

TEST_F(SessionBusLookup, FindsABusExactlyWhereTheLibraryWould) {
  MakeDir("run");
  MakeSocket("run/bus");
  MakeDir("run-with-file");
  MakeFile("run-with-file/bus", QFile::ReadOwner | QFile::WriteOwner);
  MakeDir("tools");
  MakeFile("tools/dbus-launch", QFile::ReadOwner | QFile::ExeOwner);
  MakeDir("unusable");
  MakeFile("unusable/dbus-launch", QFile::ReadOwner | QFile::WriteOwner);
  MakeDir("empty");
  const std::string empty = Path("empty");
  const std::string run = Path("run");
  const std::string run_with_file = Path("run-with-file");
  const std::string tools = Path("tools");
  const std::string unusable = Path("unusable");
  const std::string both = unusable + ":" + tools;

  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    std::string launcher_dir;
    bool found;
    std::string default_path = "/nonexistent";
  };
  const Case cases[] = {
      {"an address is named", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nowhere"}}, empty, true},
      {"an empty address is named", {{"DBUS_SESSION_BUS_ADDRESS", ""}}, empty, true},
      {"the user's bus socket is there", {{"XDG_RUNTIME_DIR", run}, {"PATH", empty}}, empty, true},
      {"a plain file stands for the socket", {{"XDG_RUNTIME_DIR", run_with_file}, {"PATH", empty}}, empty, false},
      {"the launcher is where the library looks first", {{"PATH", empty}}, tools, true},
      {"the launcher is along PATH", {{"PATH", both}}, empty, true},
      {"a launcher that cannot run", {{"PATH", unusable}}, unusable, false},
      {"nothing at all", {{"XDG_RUNTIME_DIR", empty}, {"PATH", empty}}, empty, false},
      {"no PATH: the launcher is along the system's default path", {}, empty, true, both},
      {"no PATH, and no launcher along the default path", {}, empty, false, empty},
      {"PATH stands in for the default path", {{"PATH", empty}}, empty, false, tools},
  };
  for (const Case& c : cases) {
    const auto variable = [&c](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(SessionBusMayBeFound(variable, c.launcher_dir, c.default_path), c.found) << c.what;
  }
}

std::atomic<int> forks{0};

// In a process of its own, where the library has not looked for the bus yet:
// with nothing to find, asks for the session bus the way the toolkit's bridge
// does, with or without the game's forgoing first, and exits with the number
// of children forked meanwhile (or 100 if what it saw was wrong).
[[noreturn]] void AskForTheBusWithNothingToFind(const std::string& empty_dir, bool forgo) {
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XDG_RUNTIME_DIR", empty_dir.c_str(), 1);
  setenv("PATH", empty_dir.c_str(), 1);
  // The library launches a bus only for a program with an X display.
  setenv("DISPLAY", ":99", 1);
  pthread_atfork([] { ++forks; }, nullptr, nullptr);
  if (forgo) {
    const bool may_be_found = ForgoSessionBusWhereNoneCanBeFound();
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (may_be_found || address == nullptr || std::string(address) != "disabled:") {
      std::fputs("the bus was not forgone\n", stderr);
      std::_Exit(100);
    }
  }
  if (QDBusConnection::sessionBus().isConnected()) {
    std::fputs("a session bus was found\n", stderr);
    std::_Exit(100);
  }
  std::_Exit(forks.load());
}

bool HasMachineId() {
  return access("/etc/machine-id", R_OK) == 0 || access("/var/lib/dbus/machine-id", R_OK) == 0;
}

TEST(SessionBusDeathTest, ForgoneWhereNoneCanBeFoundTheBridgeForksNoChild) {
  if (access("/usr/bin/dbus-launch", X_OK) == 0) GTEST_SKIP() << "dbus-launch is installed here";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QTemporaryDir empty;
  const std::string empty_dir = empty.path().toStdString();
  EXPECT_EXIT(AskForTheBusWithNothingToFind(empty_dir, true), ::testing::ExitedWithCode(0), "");
  // Without it the library forks a child to run the missing launcher (it
  // needs the machine's id to try).
  if (HasMachineId()) {
    EXPECT_EXIT(AskForTheBusWithNothingToFind(empty_dir, false), ::testing::ExitedWithCode(1), "");
  }
}

}  // namespace
}  // namespace pokorin
