// Whether the sound libraries (ALSA, PulseAudio, FluidSynth, Qt Multimedia)
// may write their own messages to standard error. They write many lines
// about a machine without sound; the game says what matters in one line of
// its own, so theirs are shown only when asked for: `pokorin --verbose`, or
// POKORIN_VERBOSE=1 in the environment (--verbose sets it, so that modules
// loaded later see it too).
#pragma once

#include <cstdlib>
#include <cstring>

namespace pokorin {

constexpr const char* kVerboseVariable = "POKORIN_VERBOSE";

inline bool LibraryNoiseWanted() {
  const char* value = std::getenv(kVerboseVariable);
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// Unless LibraryNoiseWanted(), drops Qt Multimedia's warnings about a sound
// server it cannot reach ("PulseAudioService: ..."); every other message goes
// on to the handler installed before. (In the game itself, not the modules.)
void QuietQtMultimedia();

}  // namespace pokorin
