#include "audio/music_procedures.h"

#include "audio/fluidsynth_device.h"
#include "audio/program_folder.h"

namespace pokorin {

MusicSetup GameMusicSetup(Platform& platform) {
  return {[&platform] {
            return std::make_shared<clsMIDI>(platform, std::make_unique<FluidSynthDevice>());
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

void StopMusic(GameState& state, const MusicSetup& setup) { MusicPlayer(state, setup).StopM(); }

}  // namespace pokorin
