// The game's window as a player first sees it, for the X smoke run:
// smoke_window [board]. With "board", stage 1 is on the board and the
// opening message on the panel.
#include <QApplication>
#include <QTimer>
#include <cstring>

#include "content/hint_table.h"
#include "content/stage_store.h"
#include "core/stage_progression.h"
#include "tests/support/virtual_platform.h"
#include "ui/board_renderer.h"
#include "ui/game_form.h"
#include "ui/message_panel.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  pokorin::testing::VirtualPlatform platform;
  pokorin::GameForm form;
  form.LayoutWindow();
  form.State.HintsOn = pokorin::kTrue;
  pokorin::DrawPanelFrame(form.Panel(), form.State);
  if (argc > 1 && std::strcmp(argv[1], "board") == 0) {
    pokorin::LoadStageData();
    form.State.CurrentStage = 1;
    pokorin::RestartStage(form.State);
    form.Picture4->move(24, 190);
    form.Combo1->setEnabled(true);
    form.commentON->setEnabled(true);
    pokorin::DrawBoard(form.BoardPicture(), form.State);
    pokorin::ShowMessage(form.Panel(), form.State, platform, "始まり始まりっす！！！", "　カーソルキーで操作するっす。");
  }
  form.show();
  return app.exec();
}
