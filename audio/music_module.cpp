// The entry of libpokorin-music.so.
#include "audio/music_module.h"

#include "audio/fluidsynth_device.h"

extern "C" __attribute__((visibility("default"))) pokorin::MidiDevice* pokorin_new_music_device() {
  return new pokorin::FluidSynthDevice();
}

// The entry's type is the one the game looks up.
static_assert(std::is_same_v<decltype(&pokorin_new_music_device), pokorin::NewMusicDevice>);
