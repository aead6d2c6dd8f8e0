#include "audio/audio_module.h"

#include <QLibrary>
#include <QString>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "audio/program_folder.h"

namespace pokorin {

QFunctionPointer AudioModuleFunction(const char* file, const char* symbol) {
  // A module stays loaded for the whole run, and the table is never freed:
  // a module's code may still run on an audio thread while the program ends.
  static std::mutex mutex;
  static auto* modules = new std::map<std::string, std::unique_ptr<QLibrary>>();
  const std::lock_guard lock(mutex);
  auto& module = (*modules)[file];
  if (!module) {
    module = std::make_unique<QLibrary>(QString::fromStdString(ProgramFolder() + "/" + file));
    module->load();
  }
  if (!module->isLoaded()) return nullptr;
  return module->resolve(symbol);
}

}  // namespace pokorin
