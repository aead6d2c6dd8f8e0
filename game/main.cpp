// Opens the game's window with the title picture and the empty panel.
#include <QApplication>

#include "game/qt_platform.h"
#include "ui/game_form.h"
#include "ui/message_panel.h"

int main(int argc, char* argv[]) {
  // Whole-number scale factors keep the pixel art's pixels all one size.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  QApplication app(argc, argv);
  pokorin::QtPlatform platform;
  pokorin::GameForm form(platform);
  form.LayoutWindow();
  form.State.HintsOn = pokorin::kTrue;
  pokorin::DrawPanelFrame(form);
  QObject::connect(form.Picture3, &pokorin::PictureButton::clicked, &form, [&platform] {
    if (platform.YesNoBox("終了しますか？", "「ぽこりん！」") == pokorin::kAnswerYes) {
      platform.EndProgram(0);
    }
  });
  form.show();
  return app.exec();
}
