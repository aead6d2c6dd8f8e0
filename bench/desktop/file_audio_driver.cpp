// Loaded into the game with LD_PRELOAD, for the benchmarks only: every audio
// driver the game asks FluidSynth for becomes FluidSynth's own "file" driver,
// writing raw samples to /dev/null. That driver keeps real time with a timer,
// period by period, as a sound card would, so the music costs in the game
// what it costs in FluidSynth's command-line player given the same driver;
// the machines the benchmarks run on have no sound server, and ALSA's null
// device takes samples as fast as they come, which would spin the synthesizer.
#include <dlfcn.h>
#include <fluidsynth.h>

extern "C" fluid_audio_driver_t* new_fluid_audio_driver(fluid_settings_t* settings, fluid_synth_t* synth) {
  using Open = fluid_audio_driver_t* (*)(fluid_settings_t*, fluid_synth_t*);
  static const auto open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "new_fluid_audio_driver"));
  if (open == nullptr) return nullptr;
  fluid_settings_setstr(settings, "audio.driver", "file");
  fluid_settings_setstr(settings, "audio.file.name", "/dev/null");
  fluid_settings_setstr(settings, "audio.file.type", "raw");
  return open(settings, synth);
}
