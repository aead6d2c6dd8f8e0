#include "audio/music_library_noise.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>

#include <initializer_list>

#include "audio/library_noise.h"

namespace pokorin {
namespace {

extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietMusicLibraries() {
  static const bool quieted = [] {
    if (LibraryNoiseWanted()) return false;
    // Every failed driver probe and missing instrument would be logged.
    for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
    // ALSA writes a line for each step of a failed device probe.
    snd_lib_error_set_handler(IgnoreAlsaMessage);
    return true;
  }();
  (void)quieted;
}

}  // namespace pokorin
