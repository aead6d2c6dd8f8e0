// Keeping FluidSynth's and ALSA's messages off standard error.
#pragma once

namespace pokorin {

// Unless LibraryNoiseWanted(), FluidSynth logs nothing but its panics and
// ALSA nothing at all; the device says what matters in one line of its own.
void QuietMusicLibraries();

}  // namespace pokorin
