#include "audio/program_folder.h"

#include <QCoreApplication>

namespace pokorin {

// Asks Qt for the executable's folder, which it can tell once the application object exists.
std::string ProgramFolder() {
  if (QCoreApplication::instance() == nullptr) return ".";
  return QCoreApplication::applicationDirPath().toStdString();
}

}  // namespace pokorin
