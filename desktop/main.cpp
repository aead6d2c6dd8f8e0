// The game's entry: one window, its load handler, then the event loop.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <memory>

#include "audio/library_noise.h"
#include "audio/music_procedures.h"
#include "audio/program_folder.h"
#include "audio/cue_module.h"
#include "audio/after_first_frame.h"
#include "audio/cue_thread.h"
#include "desktop/command_line.h"
#include "desktop/display_loss.h"
#include "desktop/heap_growth.h"
#include "game/game.h"
#include "desktop/qt_platform.h"
#include "desktop/quit_signals.h"
#include "desktop/session_bus.h"
#include "desktop/translations.h"
#include "desktop/x11_end_requests.h"
#include "platform/side_thread.h"
#include "ui/game_font.h"
#include "ui/game_form.h"
#include "ui/x11_window_state.h"

namespace {

// Should no frame ever come out, the keys are read from this long after the
// window shows.
constexpr int kKeysAtTheLatestMs = 1000;

// Until the window system is open, Qt's complaints about a missing display
// are held back; a fatal one becomes one line and a plain exit, never a core
// dump.
void StartupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type != QtFatalMsg) return;
  std::fprintf(stderr, "pokorin: cannot open the game's window: %s\n",
               message.section('\n', 0, 0).toLocal8Bit().constData());
  std::_Exit(1);
}

// POKORIN_CUE_LOG names a file that gets the moment of each cue asked for,
// for the tests that check when cues sound.
std::string CueLogPath() {
  const char* path = std::getenv("POKORIN_CUE_LOG");
  return path ? path : "";
}

// Once the window is open, the one message that matters is the display going
// away; the toolkit would say so and end with a plain exit while the music
// still plays. Everything else goes where it always went.
QtMessageHandler normal_messages = nullptr;
void RunningMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.startsWith(QStringLiteral("The X11 connection broke")) ||
      message.startsWith(QStringLiteral("The Wayland connection broke"))) {
    pokorin::EndForLostDisplay();
  }
  if (normal_messages) normal_messages(type, context, message);
}

// Where an X server is reachable (a Wayland desktop runs one beside it) the
// keys are read live from it and the window asks to stay out of the task
// bar; natively on Wayland neither holds. A platform the user chose stays
// chosen.
void PreferX11() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  const char* display = std::getenv("DISPLAY");
  if ((chosen && *chosen) || !display || !*display) return;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // Qt tries the platforms in order: native Wayland if the X server fails.
  qputenv("QT_QPA_PLATFORM", wayland && *wayland ? "xcb;wayland" : "xcb");
}

bool SomeDisplayIsSet() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace pokorin;
  GrowHeapsInLargeSteps();
  if (const auto answer = AnswerCommandLine(argc, argv)) {
    std::fputs(answer->text.c_str(), stdout);
    return answer->status;
  }
  ApplyVerboseFlag(argc, argv);
  if (!SomeDisplayIsSet()) {
    std::fputs("pokorin: no display to open the game's window on (DISPLAY and WAYLAND_DISPLAY are unset)\n",
               stderr);
    return 1;
  }

  PreferX11();
  // Whole-number scale factors keep the pixel art's pixels all one size.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  normal_messages = qInstallMessageHandler(StartupMessages);
  const bool session_bus = ForgoSessionBusWhereNoneCanBeFound();
  StartReadingFonts();
  QApplication app(argc, argv);
  SideThread bus = session_bus ? StartOpeningSessionBus() : SideThread();
  StartFindingGameFace();
  // Asked for now, the X atoms' answers come in while the window is made.
  AskForTaskbarAtoms();
  X11EndRequests::AskForAtoms();
  qInstallMessageHandler(RunningMessages);
  // The game ends only by its own decision, never because its last window
  // closed: not when the quit box closes on a No, nor on the window
  // manager's close, which the game answers itself.
  QGuiApplication::setQuitOnLastWindowClosed(false);
  QuietQtMultimedia();
  QApplication::setApplicationName("pokorin");
  QApplication::setApplicationVersion(POKORIN_VERSION);
  QGuiApplication::setDesktopFileName("io.github.pokorin.pokorin");

  InstallQtTranslations(QLocale());

  QtPlatform platform;
  GameForm form(nullptr, TextControls::kOnShowing);
  CueThread cues([folder = ProgramFolder()] { return LoadModuleCues(folder); }, CueLogPath());
  cues.StartAfterFirstFrame();
  Game game(form, platform, cues, GameMusicSetup(platform));
  platform.SetQuitHandler([&game] { game.EndWithoutAsking(); });
  platform.SetEndHandler([&cues] { cues.End(); });
  InstallQuitSignals(platform);

  game.Form_Load();
  form.ShowWindow();
  bus.Join();
  // The keys count from the first frame on. The live reader's own
  // connection, opened beside the window's, would make the server answer
  // the window's requests later.
  AfterFirstFrame keys_from_first_frame([&platform, &form] { platform.WatchKeysOf(form.windowHandle()); },
                                        kKeysAtTheLatestMs);
  std::unique_ptr<X11EndRequests> end_requests;
  if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
    end_requests = std::make_unique<X11EndRequests>(form.winId(), [&platform] {
      QtPlatform::RequestQuit();
      platform.HonourQuitRequest();
    });
    app.installNativeEventFilter(end_requests.get());
  }
  return QApplication::exec();
}
