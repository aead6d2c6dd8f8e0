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
    if (std::filesystem::is_regular_file(candidate, error) && std::ifstream(candidate)) {
      return candidate;
    }
  }
  return {};
}

}  // namespace pokorin
