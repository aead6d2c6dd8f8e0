// Loaded into the game with LD_PRELOAD, for the benchmarks only: every audio
// driver the game asks FluidSynth for becomes FluidSynth's own "file" driver,
// writing raw samples to /dev/null. That driver keeps real time with a timer,
// period by period, as a sound card would, so the music costs in the game
// what it costs in FluidSynth's command-line player given the same driver;
// the machines the benchmarks run on have no sound server, and ALSA's null
// device takes samples as fast as they come, which would spin the synthesizer.
//
// It does not link FluidSynth, which the game loads only once its window
// shows: FluidSynth's functions are looked up in the copy the game loaded,
// when the game first asks for a driver.
#include <dlfcn.h>
#include <fluidsynth.h>

extern "C" fluid_audio_driver_t* new_fluid_audio_driver(fluid_settings_t* settings, fluid_synth_t* synth) {
  using Open = decltype(&new_fluid_audio_driver);
  using SetText = decltype(&fluid_settings_setstr);
  // The library is loaded already, by whoever called here.
  static void* const fluidsynth = dlopen("libfluidsynth.so.3", RTLD_LAZY | RTLD_NOLOAD);
  if (fluidsynth == nullptr) return nullptr;
  static const auto open = reinterpret_cast<Open>(dlsym(fluidsynth, "new_fluid_audio_driver"));
  static const auto set_text = reinterpret_cast<SetText>(dlsym(fluidsynth, "fluid_settings_setstr"));
  if (open == nullptr || set_text == nullptr) return nullptr;
  set_text(settings, "audio.driver", "file");
  set_text(settings, "audio.file.name", "/dev/null");
  set_text(settings, "audio.file.type", "raw");
  return open(settings, synth);
}
