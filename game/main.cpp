// The game's entry: one window, its load handler, then the event loop.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/library_noise.h"
#include "audio/music_procedures.h"
#include "audio/program_folder.h"
#include "audio/cue_module.h"
#include "audio/cue_thread.h"
#include "game/command_line.h"
#include "game/game.h"
#include "game/qt_platform.h"
#include "game/quit_signals.h"
#include "game/translations.h"
#include "ui/game_form.h"

namespace {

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

  // Whole-number scale factors keep the pixel art's pixels all one size.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  const QtMessageHandler normal_messages = qInstallMessageHandler(StartupMessages);
  QApplication app(argc, argv);
  qInstallMessageHandler(normal_messages);
  QuietQtMultimedia();
  QApplication::setApplicationName("pokorin");
  QApplication::setApplicationVersion(POKORIN_VERSION);
  QGuiApplication::setDesktopFileName("io.github.pokorin.pokorin");

  InstallQtTranslations(QLocale());

  QtPlatform platform;
  GameForm form(platform);
  CueThread cues([folder = ProgramFolder()] { return LoadModuleCues(folder); }, CueLogPath());
  cues.StartAfterFirstFrame();
  Game game(form, platform, cues, GameMusicSetup(platform));
  platform.SetQuitHandler([&game] { game.EndWithoutAsking(); });
  InstallQuitSignals(platform);

  game.Form_Load();
  form.show();
  platform.WatchKeysOf(form.windowHandle());
  return QApplication::exec();
}
