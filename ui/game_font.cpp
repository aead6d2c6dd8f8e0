#include "ui/game_font.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>
#include <thread>

namespace pokorin {

namespace {

std::thread& FontReader() {
  static std::thread reader;
  return reader;
}

std::thread& FaceFinder() {
  static std::thread finder;
  return finder;
}

void Await(std::thread& thread) {
  if (thread.joinable()) thread.join();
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
  if (!FaceFinder().joinable()) FaceFinder() = std::thread(FindGameFace);
}

void InstallGameFontSubstitution() {
  Await(FaceFinder());
  FindGameFace();
}

QFont GameFont(double points, bool bold) {
  InstallGameFontSubstitution();
  return GameFace(points, bold);
}

}  // namespace pokorin
