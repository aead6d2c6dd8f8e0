/*
 * Ties the game state to its music player. GameMusicSetup says how a player is made, MusicPlayer
 * makes it on the first request and stores it in the state, and PlayMusic and StopMusic act on the
 * stored one.
 */
#include "audio/music_procedures.h"

#include <cstdio>

#include "audio/audio_module.h"
#include "audio/music_deferred_device.h"
#include "audio/music_module.h"
#include "audio/program_folder.h"

namespace pokorin {
namespace {

std::unique_ptr<MidiDevice> MakeMusicDevice() {
  const auto make = reinterpret_cast<NewMusicDevice>(AudioModuleFunction(kMusicModuleFile, kMusicModuleEntry));
  if (make == nullptr) {
    std::fprintf(stderr, "pokorin: %s is missing from the program folder, so the music is silent\n",
                 kMusicModuleFile);
    return nullptr;
  }
  return std::unique_ptr<MidiDevice>(make());
}

}  // namespace

MusicSetup GameMusicSetup(Platform& platform) {
  return {[&platform] {
            // The player keeps the reference to `platform`, which must therefore outlive it.
            // MakeMusicDevice is passed on, not called: the deferred device decides when it runs.
            return std::make_shared<clsMIDI>(platform, std::make_unique<DeferredMidiDevice>(MakeMusicDevice));
          },
          ProgramFolder()};
}
clsMIDI& MusicPlayer(GameState& state, const MusicSetup& setup) {
  if (!state.MusicPlayer) state.MusicPlayer = setup.make_player();
  return *state.MusicPlayer;
}

void PlayMusic(GameState& state, const MusicSetup& setup, std::string_view name) {
  clsMIDI& player = MusicPlayer(state, setup);
  player.FileName(setup.folder + "/" + std::string(name) + ".mid");
  player.Play();
}

// Makes the player too if there is none yet.
void StopMusic(GameState& state, const MusicSetup& setup) { MusicPlayer(state, setup).StopM(); }

}  // namespace pokorin
