#include "game/game.h"

#include <QEvent>
#include <string>

#include "ui/message_panel.h"

namespace pokorin {

namespace {

// The window has no close box, but the window manager may still ask it to
// close: end the program then, as a confirmed quit does, without asking.
class CloseRequestFilter final : public QObject {
 public:
  CloseRequestFilter(Game& game, QObject* parent) : QObject(parent), game_(game) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    event->ignore();
    game_.EndWithoutAsking();
  }

 private:
  Game& game_;
};

}  // namespace

Game::Game(GameForm& form, Platform& platform, CuePlayer& cues, MusicSetup music)
    : form_(form), platform_(platform), cues_(cues), music_(std::move(music)) {
  platform_.SetTimer1Handler([this] { Timer1_Timer(); });
  QObject::connect(form_.Picture4, &PictureButton::clicked, &form_, [this] { Picture4_Click(); });
  QObject::connect(form_.Picture3, &PictureButton::clicked, &form_, [this] { Picture3_Click(); });
  QObject::connect(form_.commentON, &PictureButton::clicked, &form_,
                   [this] { commentON_Click(form_.Panel(), state()); });
  QObject::connect(form_.commentOFF, &PictureButton::clicked, &form_,
                   [this] { commentOFF_Click(form_.Panel(), state()); });
  form_.installEventFilter(new CloseRequestFilter(*this, &form_));
}

void Game::PlayCue(std::string_view name) { cues_.PlayCue(name); }

void Game::SetTimer1Enabled(bool enabled) { platform_.SetTimer1Enabled(enabled); }

void Game::ShowMessage(std::string_view line1, std::string_view line2) {
  tick_acted_ = true;
  ::pokorin::ShowMessage(form_.Panel(), state(), platform_, line1, line2);
}

void Game::ActOnStep(const StepReport& report) {
  if (!report.cue.empty()) PlayCue(report.cue);
  if (report.switch_fired) {
    // The switch effect holds the tick's timer off while it rewrites the
    // board; the board is rewritten by now, and what a player can tell of
    // the span, the timer's period starting afresh, still happens here.
    SetTimer1Enabled(false);
    SetTimer1Enabled(true);
  }
  if (report.key_into_door) StageClearSequence(state());
}

void Game::ShowStageInSelector() {
  form_.Combo1->setEditText(QString::number(state().CurrentStage));
  // The text typed is gone: so is the edit, and Backspace and Z undo again.
  form_.Combo1->clearFocus();
}

}  // namespace pokorin
