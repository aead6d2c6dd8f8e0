// The cue module, libpokorin-cues.so in the program folder: the cue player
// over Qt Multimedia, kept out of the executable so that the program starts
// without Qt Multimedia and its sound-server libraries.
#pragma once

#include <memory>
#include <string>

#include "audio/cue_player.h"

namespace pokorin {

inline constexpr const char* kCueModuleFile = "libpokorin-cues.so";
inline constexpr const char* kCueModuleEntry = "pokorin_make_cue_player";

// The module's entry: a new cue player for the cue files of `folder`, with
// every game cue already loading. Call it on the thread the player will live
// on; it needs that thread's event loop.
using MakeCuePlayerFunction = CuePlayer* (*)(const char* folder);

// Loads the module and makes its player; null (silence) when the module or
// its entry is missing.
std::unique_ptr<CuePlayer> LoadModuleCues(const std::string& folder);

}  // namespace pokorin
