/*
 * Finds the cue module's entry by name, calls it and takes ownership of the raw player pointer it
 * returns.
 */
#include "audio/cue_module.h"

#include "audio/audio_module.h"

namespace pokorin {

std::unique_ptr<CuePlayer> LoadModuleCues(const std::string& folder) {
  const auto make = reinterpret_cast<MakeCuePlayerFunction>(AudioModuleFunction(kCueModuleFile, kCueModuleEntry));
  if (make == nullptr) return nullptr;
  return std::unique_ptr<CuePlayer>(make(folder.c_str()));
}

}  // namespace pokorin
