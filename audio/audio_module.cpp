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
  // Loaded modules stay for the whole run: their code may still be running on
  // an audio thread when the program ends.
  static std::mutex mutex;
  static auto* modules = new std::map<std::string, std::unique_ptr<QLibrary>>();
  const std::lock_guard lock(mutex);
  auto& module = (*modules)[file];
  if (!module) {
    module = std::make_unique<QLibrary>(QString::fromStdString(ProgramFolder() + "/" + file));
    module->setLoadHints(QLibrary::ResolveAllSymbolsHint);
    module->load();
  }
  if (!module->isLoaded()) return nullptr;
  return module->resolve(symbol);
}

}  // namespace pokorin
