// The cue player on a thread of its own. The game's thread pauses, animates
// and shows messages right after it asks for a cue; on that thread the cue
// would sound only when the game handles events again, seconds late. Here it
// starts when asked for, and the game's thread never waits on a cue file or
// on the audio system.
#pragma once

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "audio/cue_player.h"

namespace pokorin {

class AfterFirstFrame;

class CueThread final : public CuePlayer {
 public:
  // Makes the player that does the playing; called once, on the cue thread.
  // A null player is silence.
  using Maker = std::function<std::unique_ptr<CuePlayer>()>;

  // With a non-empty `log_path`, each cue asked for is logged there as a line
  // "<microseconds on the monotonic clock> <name>", the moment of the ask.
  explicit CueThread(Maker make, std::string log_path = {});
  ~CueThread() override;
  CueThread(const CueThread&) = delete;
  CueThread& operator=(const CueThread&) = delete;

  // Starts the thread, which then makes the player; once is enough.
  void Start();
  // Starts the thread once the first window frame is out, so that making the
  // player takes nothing from the start-up; or at the first press of a mouse
  // button or key, or `latest_ms` from now, whichever comes first.
  void StartAfterFirstFrame(int latest_ms = 1000);

  // Hands the cue to the thread and returns at once; starts the thread if
  // nothing has yet. Nothing once the thread has ended.
  void PlayCue(std::string_view name) override;

  // Plays every cue already asked for, lets the player go and ends the
  // thread, waiting for a player still being made; once is enough. The
  // program calls it before it ends: a player being made while the
  // process's static objects go could touch them after they have gone.
  void End();

 private:
  class Worker;

  Maker make_;
  std::string log_path_;
  QThread thread_;
  Worker* worker_;  // lives on thread_, deleted there
  std::unique_ptr<AfterFirstFrame> trigger_;
  bool started_ = false;
  bool ended_ = false;
};

}  // namespace pokorin
