/*
 * Chooses a soundfont by listing paths in order of preference and taking the first that opens. The
 * synthesizer's default is read from its settings and may be unset, in which case the fixed paths
 * stand alone.
 */
#include "audio/soundfont.h"

#include <filesystem>
#include <fstream>

namespace pokorin {

std::vector<std::string> SoundFontCandidates(const std::string& synthesizer_default) {
  std::vector<std::string> candidates;
  if (!synthesizer_default.empty()) candidates.push_back(synthesizer_default);
  candidates.push_back("/usr/share/sounds/sf2/default-GM.sf2");
  candidates.push_back("/usr/share/sounds/sf2/TimGM6mb.sf2");
  return candidates;
}

std::string FirstExistingFile(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    std::error_code error;
    // Opening the file shows that it may be read, which its being a regular file does not.
    if (std::filesystem::is_regular_file(candidate, error) && std::ifstream(candidate)) {
      return candidate;
    }
  }
  return {};
}

std::string SystemSoundFont(fluid_settings_t* settings) {
  fluid_settings_t* own = settings == nullptr ? new_fluid_settings() : nullptr;
  char* synthesizer_default = nullptr;
  // FluidSynth returns a copy of the setting, which is freed below once the path has been built
  // from it.
  fluid_settings_dupstr(settings != nullptr ? settings : own, "synth.default-soundfont", &synthesizer_default);
  std::string path = FirstExistingFile(SoundFontCandidates(synthesizer_default ? synthesizer_default : ""));
  fluid_free(synthesizer_default);
  if (own != nullptr) delete_fluid_settings(own);
  return path;
}

}  // namespace pokorin
