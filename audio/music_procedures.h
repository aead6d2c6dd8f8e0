// The window's way into the music: PlayMusic and StopMusic, over the one
// player that the game state refers to, created on first use.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "platform/platform.h"
#include "audio/music_player.h"

namespace pokorin {

struct MusicSetup {
  // Makes the player when the game state has none yet.
  std::function<std::shared_ptr<clsMIDI>()> make_player;
  // Where the music files lie, without a trailing separator.
  std::string folder;
};

// The player on FluidSynth (from the music module, made once the window
// shows) with the system's audio output, and the program folder: what the
// game itself plays with.
MusicSetup GameMusicSetup(Platform& platform);

// The game state's player, made first if there is none.
clsMIDI& MusicPlayer(GameState& state, const MusicSetup& setup);

// Opens folder/name.mid and plays it once from its start.
void PlayMusic(GameState& state, const MusicSetup& setup, std::string_view name);

void StopMusic(GameState& state, const MusicSetup& setup);

}  // namespace pokorin
