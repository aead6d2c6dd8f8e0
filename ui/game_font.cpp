#include "ui/game_font.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <future>
#include <thread>

namespace pokorin {

namespace {

std::thread& FontReader() {
  static std::thread reader;
  return reader;
}

void Await(std::thread& thread) {
  if (thread.joinable()) thread.join();
}

// The thread that finds the game's face, and word that it has: the thread
// itself ends a millisecond later, once it has let go of the font engines it
// loaded, which no one need wait for. Joined at the program's end.
struct FaceFinderThread {
  std::thread thread;
  std::promise<void> found;
  std::shared_future<void> done = found.get_future().share();

  ~FaceFinderThread() { Await(thread); }
};

FaceFinderThread& FaceFinder() {
  static FaceFinderThread finder;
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
  Await(FontReader());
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
  if (!FontReader().joinable()) FontReader() = std::thread([] { FcInit(); });
}

void StartFindingGameFace() {
  FaceFinderThread& finder = FaceFinder();
  if (finder.thread.joinable()) return;
  finder.thread = std::thread([&finder] {
    FindGameFace();
    finder.found.set_value();
  });
}

void InstallGameFontSubstitution() {
  FaceFinderThread& finder = FaceFinder();
  if (finder.thread.joinable()) finder.done.wait();
  FindGameFace();
}

QFont GameFont(double points, bool bold) {
  InstallGameFontSubstitution();
  return GameFace(points, bold);
}

}  // namespace pokorin
