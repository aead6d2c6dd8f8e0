#include "ui/game_font.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <future>

#include "platform/side_thread.h"

namespace pokorin {

namespace {

// The fonts' side thread: it reads the system's font configuration and
// caches at once, beside the window system's start-up, then waits for the
// application object to find the installed faces that stand in for the
// game's. It ends a millisecond after it gives word, once it has let go of
// the font engines it loaded, which no one need wait for; joined at the
// program's end, before the word goes. Used from the main thread only.
struct FontFinder {
  // True once the application object is made; false if the program ends
  // before it is.
  std::promise<bool> application_made;
  bool application_told = false;
  std::promise<void> found;
  std::shared_future<void> done = found.get_future().share();
  SideThread thread;

  ~FontFinder() { TellApplication(false); }

  void TellApplication(bool made) {
    if (application_told) return;
    application_told = true;
    application_made.set_value(made);
  }
};

FontFinder& Finder() {
  static FontFinder finder;
  return finder;
}

QFont GameFace(double points, bool bold) {
  QFont font(QString::fromUtf8(kGameFontFamily));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

// The substitution, then one use of the face: the toolkit keeps the faces
// that stand in for it for every later use, on any thread.
void FindGameFace() {
  const QString family = QString::fromUtf8(kGameFontFamily);
  if (!QFont::substitutes(family).isEmpty()) return;
  QStringList faces = {QStringLiteral("MotoyaLMaru"), QStringLiteral("VL Gothic")};
  for (const QString& face : QFontDatabase::families(QFontDatabase::Japanese)) {
    if (!faces.contains(face)) faces << face;
  }
  QFont::insertSubstitutions(family, faces);
  QFontMetricsF(GameFace(9, false)).height();
}

}  // namespace

void StartReadingFonts() {
  FontFinder& finder = Finder();
  if (finder.thread.Joinable()) return;
  finder.thread = SideThread([&finder, application = finder.application_made.get_future().share()] {
    FcInit();
    if (application.get()) FindGameFace();
    finder.found.set_value();
  });
}

void StartFindingGameFace() {
  // Without the early start the configuration is read now: finding the face
  // reads it first all the same.
  StartReadingFonts();
  Finder().TellApplication(true);
}

void InstallGameFontSubstitution() {
  FontFinder& finder = Finder();
  if (finder.thread.Joinable()) {
    // Whoever uses the face has made the application object.
    finder.TellApplication(true);
    finder.thread.Hurry();
    finder.done.wait();
  }
  FindGameFace();
}

QFont GameFont(double points, bool bold) {
  InstallGameFontSubstitution();
  return GameFace(points, bold);
}

}  // namespace pokorin
