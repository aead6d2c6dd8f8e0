// Finding the system's General MIDI soundfont for the music.
#pragma once

#include <fluidsynth.h>

#include <string>
#include <vector>

namespace pokorin {

// The synthesizer's own default first, then Debian's default-GM link, then the
// small TimGM6mb bank that the game's install step brings.
std::vector<std::string> SoundFontCandidates(const std::string& synthesizer_default);

// The first candidate that is a readable file, or "" when there is none.
std::string FirstExistingFile(const std::vector<std::string>& candidates);

// The soundfont the music plays with: the first existing candidate, starting
// from the synthesizer's default setting of `settings` (null: FluidSynth's
// own defaults). "" when there is none.
std::string SystemSoundFont(fluid_settings_t* settings = nullptr);

// The one line the game prints when no soundfont can be found.
constexpr const char* kNoSoundFontMessage =
    "pokorin: no General MIDI soundfont found, so the music is silent; "
    "install the timgm6mb-soundfont package (or fluid-soundfont-gm)";

}  // namespace pokorin
