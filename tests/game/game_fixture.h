// A whole game on virtual time: the real window on the offscreen platform,
// the virtual platform, recorded cues and a silent sequencer.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "audio/music_player.h"
#include "audio/music_procedures.h"
#include "core/stage_progression.h"
#include "game/game.h"
#include "tests/support/board_fixture.h"
#include "tests/support/fake_midi_device.h"
#include "tests/support/recording_cues.h"
#include "tests/support/virtual_platform.h"
#include "ui/game_form.h"

namespace pokorin::testing {

// Its members are public so that tables of cases can reach them.
class GameTest : public ::testing::Test {
 public:
  void SetUp() override {
    form = std::make_unique<GameForm>(platform);
    // The silent sequencer needs no real song, only a file to open.
    music.folder = (std::filesystem::path(::testing::TempDir()) / "pokorin game").string();
    std::filesystem::create_directories(music.folder);
    std::ofstream(music.folder + "/bgm.mid") << "MThd";
    music.make_player = [this] {
      ++players_made;
      return std::make_shared<clsMIDI>(platform, std::make_unique<FakeMidiDevice>(midi));
    };
    game = std::make_unique<Game>(*form, platform, cues, music);
    game->Form_Load();
  }

  using XY = std::pair<int, int>;
  GameState& state() { return form->State; }
  XY Player() { return {state().PlayerX, state().PlayerY}; }
  XY Target() { return {state().TargetX, state().TargetY}; }
  XY Beyond() { return {state().BeyondX, state().BeyondY}; }
  QString Selector() const { return form->Combo1->currentText(); }

  // The first press of the start button, with `driver` run on every pass of
  // the music loop; returns when the driver calls EndRun().
  void PlayFromStartButton(std::function<void()> driver) {
    platform.SetDriver(std::move(driver));
    game->Picture4_Click();
    platform.SetDriver({});
  }
  // Switches the music's looping off, which lets the loop return.
  void EndRun() { StopMusic(state(), music); }

  // A started game without the music loop: stage `stage` loaded, the timer
  // on, ticks driven by the test.
  void StartWithoutLoop(int stage = 1) {
    state().GameStarted = kTrue;
    SelectStage(state(), static_cast<std::int16_t>(stage));
    platform.SetTimer1Enabled(true);
  }
  void Tick() { game->Timer1_Timer(); }
  // A board of the test's own (see OpenField) in place of the stage's.
  void PutOnBoard(const GameState& field) {
    state().Board = field.Board;
    state().PlayerX = field.PlayerX;
    state().PlayerY = field.PlayerY;
  }

  VirtualPlatform platform;
  RecordingCues cues{platform};
  std::shared_ptr<MidiLog> midi = std::make_shared<MidiLog>();
  MusicSetup music;
  int players_made = 0;
  std::unique_ptr<GameForm> form;
  std::unique_ptr<Game> game;
};

}  // namespace pokorin::testing
