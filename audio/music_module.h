// The music's sequencer lives in a module beside the executable,
// libpokorin-music.so, which alone links FluidSynth; the game loads it once
// its window is on the screen.
#pragma once

#include "audio/midi_device.h"

namespace pokorin {

constexpr const char* kMusicModuleFile = "libpokorin-music.so";
constexpr const char* kMusicModuleEntry = "pokorin_new_music_device";

// The module's entry: a new sequencer on the system's audio output, owned by
// the caller.
using NewMusicDevice = MidiDevice* (*)();

}  // namespace pokorin
