// The entry of libpokorin-cues.so (see cue_module.h).
#include "audio/cue_module.h"
#include "audio/sound_cues.h"

extern "C" Q_DECL_EXPORT pokorin::CuePlayer* pokorin_make_cue_player(const char* folder) {
  auto* cues = new pokorin::SoundEffectCues(folder);
  cues->Preload(pokorin::kCueNames);
  return cues;
}
