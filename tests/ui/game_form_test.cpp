/*
 * Checks the game's window as a real Qt widget: where its controls lie, what they show, its
 * elliptical outline, its painted background, and how it takes dragging, clicks and keyboard
 * focus. The fixture lays the form out but leaves it hidden, and tests that depend on visibility
 * or input show it first. Pixels come from the Background surface, which holds the window's own
 * painting without the controls, or from a grab of the whole window. Positions are in the window's
 * 500 x 400 coordinates unless a control or the screen is named.
 */
#include "ui/game_form.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/virtual_platform.h"
#include "tests/ui/pixel_blocks.h"
#include "tests/ui/qt_printers.h"
#include "ui/background_pattern.h"
#include "ui/game_font.h"
#include "ui/message_panel.h"
#include "ui/pictures/pictures.h"

namespace pokorin {
namespace {

class GameFormTest : public ::testing::Test {
 protected:
  // The layout is done before each test, so tests may read places and the window's shape without
  // showing anything.
  GameFormTest() { form.LayoutWindow(); }
  GameForm form;
};

struct Place {
  const char* name;
  QWidget* control;
  QRect rect;
  bool visible;
  bool enabled;
};

TEST_F(GameFormTest, PutsEveryControlAtItsPlaceAndState) {
  // Qt calls a child visible only while its window is shown too, so the flags below need this
  // first.
  form.show();
  // commentON and commentOFF share one rectangle and are told apart by visibility alone. The
  // selector's height is read back from the control, so only its corner and width are fixed here.
  const Place places[] = {
      {"Picture1", form.Picture1, QRect(106, 45, 288, 240), true, true},
      {"Picture2", form.Picture2, QRect(106, 295, 288, 55), true, true},
      {"commentON", form.commentON, QRect(86, 295, 20, 55), true, false},
      {"commentOFF", form.commentOFF, QRect(86, 295, 20, 55), false, false},
      {"Picture4", form.Picture4, QRect(215, 195, 70, 70), true, true},
      {"Picture3", form.Picture3, QRect(420, 95, 30, 30), true, true},
      {"Combo1", form.Combo1, QRect(25, 130, 71, form.Combo1->height()), true, false},
  };
  for (const Place& p : places) {
    EXPECT_EQ(p.control->geometry(), p.rect) << p.name;
    EXPECT_EQ(p.control->isVisible(), p.visible) << p.name;
    EXPECT_EQ(p.control->isEnabled(), p.enabled) << p.name;
  }
  EXPECT_EQ(form.size(), QSize(500, 400));
  // Picture4 lies wholly within Picture1's rectangle, and childAt gives the topmost child, so this
  // checks the stacking order that lets the button be clicked.
  EXPECT_EQ(form.childAt(220, 200), form.Picture4) << "the start button lies over the board";
  EXPECT_EQ(form.back1.Image().size(), QSize(288, 240));
  EXPECT_EQ(form.back2.Image().size(), QSize(288, 240));
  EXPECT_EQ(form.chara.Image().size(), QSize(240, 120));
  EXPECT_EQ(form.back2.FillStyle, Fill::kSolid);
  EXPECT_EQ(form.back2.FillColor, QColor(Qt::white));
  EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
  // The mask strips hints such as the frameless one and leaves the window type. Equality is
  // stricter than testing for the Window bit, which dialogs and tool windows carry as well.
  EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Window);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("tonkoton"));
}

TEST_F(GameFormTest, ButtonsShowTheirPicturesAndPointers) {
  struct Button {
    const char* name;
    PictureButton* button;
    QImage picture;
    QImage pointer;
  };
  // The hint buttons' pointers are crossed: the button with the "on" picture carries the "to off"
  // pointer, and the other way round.
  const Button buttons[] = {
      {"Picture4", form.Picture4, pictures::StartButton(), pictures::KeyPointer()},
      {"Picture3", form.Picture3, pictures::QuitButton(), pictures::EndPointer()},
      {"commentON", form.commentON, pictures::HintsOnButton(), pictures::ToOffPointer()},
      {"commentOFF", form.commentOFF, pictures::HintsOffButton(), pictures::ToOnPointer()},
  };
  // On a dense screen the pointers are doubled in whole pixels.
  const int scale = qRound(form.devicePixelRatioF());
  for (const Button& b : buttons) {
    EXPECT_EQ(b.button->Picture(), b.picture) << b.name;
    const QCursor cursor = b.button->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << b.name;
    EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0)) << b.name;
    // Both sides are brought to one format, since QImage does not count images of different
    // formats as equal. The fast transformation repeats pixels without blending, so a doubled
    // pointer has no new colours.
    EXPECT_EQ(cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
              b.pointer.scaled(b.pointer.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                  .convertToFormat(QImage::Format_ARGB32))
        << b.name;
  }
  EXPECT_EQ(form.cursor().shape(), Qt::ArrowCursor);
  // Surfaces are compared in RGB32, so the source pictures are converted before the comparison.
  EXPECT_EQ(form.Picture1->Image(), pictures::TitlePicture().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(form.chara.Image(), pictures::TileSheet().convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(form.windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
            pictures::Icon().convertToFormat(QImage::Format_ARGB32));
}

// One spy counts through the whole test, so each count includes the clicks before it: two that
// must not be reported, then one that must.
TEST_F(GameFormTest, ButtonsReportLeftClicksOnlyWhileEnabled) {
  form.show();
  QSignalSpy clicks(form.commentON, &PictureButton::clicked);
  QTest::mouseClick(form.commentON, Qt::LeftButton, {}, QPoint(10, 20));
  EXPECT_EQ(clicks.count(), 0) << "disabled at start";
  form.commentON->setEnabled(true);
  // The button is enabled by now, so only the choice of mouse button can keep this click from
  // being reported.
  QTest::mouseClick(form.commentON, Qt::RightButton, {}, QPoint(10, 20));
  EXPECT_EQ(clicks.count(), 0) << "right button";
  QTest::mouseClick(form.commentON, Qt::LeftButton, {}, QPoint(10, 20));
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(GameFormTest, PanelFaceIsAnInstalledJapaneseFace) {
  // QFontInfo gives the face really used, not the one asked for, so a missing font shows up as its
  // substitute.
  const QString family = QFontInfo(form.Picture2->Font).family();
  EXPECT_TRUE(QFontDatabase::families(QFontDatabase::Japanese).contains(family))
      << family.toStdString();
  EXPECT_EQ(form.Picture2->Font.pointSizeF(), 9.0);
  EXPECT_FALSE(form.Picture2->Font.bold());
}

// The panel's text is drawn at the screen's density; the pixel art keeps one
// image pixel to a pixel and is shown whole-pixel scaled. The test
// ui_form_at_scale_2 runs this at a scale factor of 2.
TEST_F(GameFormTest, TextFollowsTheScreensDensityAndPixelArtStaysWhole) {
  const qreal ratio = form.devicePixelRatioF();
  EXPECT_EQ(form.Picture2->DevicePixelRatio(), ratio);
  EXPECT_EQ(form.Picture2->Width(), 288);
  const Surface* const pixel_art[] = {form.Picture1, &form.back1, &form.back2, &form.chara};
  for (const Surface* art : pixel_art) EXPECT_EQ(art->DevicePixelRatio(), 1.0);
  // The skip ends the test here, but the density checks above have already run at whatever scale
  // the screen has.
  if (ratio != 2) GTEST_SKIP() << "the pixels are checked at a scale factor of 2";
  form.show();
  testing::VirtualPlatform platform;
  ShowMessage(form.Panel(), form.State, platform, "始まり始まりっす！！！", "　カーソルキーで操作するっす。");
  const QImage shot = form.grab().toImage();
  // The grab is in device pixels, twice the window's size each way, and so the rectangles below
  // are doubled too: the board's corner (106, 45) is at (212, 90).
  ASSERT_EQ(shot.size(), QSize(1000, 800));
  // At this scale one image pixel covers a 2 x 2 block in a single colour, so whole-pixel art
  // leaves no mixed blocks. Text drawn at the screen's own density has edges inside such blocks.
  EXPECT_EQ(testing::MixedBlocks(shot, QRect(2 * 106, 2 * 45, 2 * 288, 2 * 240)), 0) << "the title picture";
  EXPECT_EQ(testing::MixedBlocks(shot, QRect(2 * 86, 2 * 295, 2 * 20, 2 * 55)), 0) << "the hint toggle";
  EXPECT_GT(testing::MixedBlocks(shot, QRect(2 * 106, 2 * 295, 2 * 288, 2 * 55)), 100) << "the panel's text";
}

TEST_F(GameFormTest, StageSelectorListsTheStagesAndShowsOne) {
  QComboBox& combo = *form.Combo1;
  EXPECT_TRUE(combo.isEditable());
  ASSERT_EQ(combo.count(), 35);
  for (int i = 0; i < 35; ++i) EXPECT_EQ(combo.itemText(i), QString::number(i + 1));
  EXPECT_EQ(combo.currentText(), QStringLiteral("1"));
  EXPECT_TRUE(combo.font().bold());
  EXPECT_EQ(combo.font().pixelSize(), PixelsForPoints(24));
  // The Active group is named because the selector starts disabled, and its current colours would
  // be those of the Disabled group.
  EXPECT_EQ(combo.palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 255));
  EXPECT_EQ(combo.palette().color(QPalette::Active, QPalette::Base), QColor(192, 192, 192));
  // A typed stage number stays as typed and joins no list.
  combo.setEnabled(true);
  combo.lineEdit()->setText(QStringLiteral("05"));
  // Under Qt's default insert policy, Return would add the typed text to the list as a 36th entry.
  // It must not be turned into the entry "5" either.
  QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
  EXPECT_EQ(combo.currentText(), QStringLiteral("05"));
  EXPECT_EQ(combo.count(), 35);
}

// The program makes the controls with text only once the window is asked
// to show: the window it shows must be the one made all at once.
TEST_F(GameFormTest, TextControlsMadeOnShowingLookAsThoseMadeWithTheWindow) {
  form.show();
  // The fixture's form is built with the default arguments, so the two windows differ only in when
  // the text controls are made.
  GameForm late(nullptr, TextControls::kOnShowing);
  late.LayoutWindow();
  // Until ShowWindow runs, the pointer is null even though the layout is done; code that runs
  // between the two must not use it.
  EXPECT_EQ(late.Combo1, nullptr) << "made before the window shows";
  late.ShowWindow();
  ASSERT_NE(late.Combo1, nullptr);
  EXPECT_EQ(late.Combo1->geometry(), form.Combo1->geometry());
  EXPECT_TRUE(late.Combo1->isVisible());
  EXPECT_FALSE(late.Combo1->isEnabled());
  EXPECT_EQ(late.Combo1->currentText(), QStringLiteral("1"));
  EXPECT_EQ(late.Combo1->count(), 35);
  EXPECT_EQ(late.Picture2->Font, form.Picture2->Font);
  EXPECT_FALSE(late.commentON->isEnabled());
  EXPECT_FALSE(late.commentOFF->isEnabled());
  // The grabs cover the whole window, so differences the checks above do not name, such as
  // stacking or colours, are caught as well.
  EXPECT_EQ(late.grab().toImage(), form.grab().toImage());
  // A second show makes nothing twice, nor takes back a start's hint button.
  late.commentON->setEnabled(true);
  late.ShowWindow();
  // A selector made a second time would replace the pointer and leave the first as a forgotten
  // child, which only a count of the children reveals.
  EXPECT_EQ(late.findChildren<QComboBox*>().size(), 1);
  EXPECT_TRUE(late.commentON->isEnabled());
}

// What an open drop-down list shows: its delegate, its place and size
// beside the selector, its items' places and its pixels.
struct DropDownLook {
  std::string delegate;
  QRect place;  // the list's window, from the selector's top-left corner
  std::vector<QRect> items;
  QImage pixels;
};

// The list must be open while it is measured: its place and its items' rectangles are settled by
// showing it, so everything is read before the popup is hidden.
DropDownLook OpenAndLook(QComboBox& combo) {
  combo.showPopup();
  QAbstractItemView* view = combo.view();
  // The view sits inside a popup container, and it is that container whose place and pixels are
  // compared, frame included.
  QWidget* list = view->window();
  // Subtracting the selector's own corner makes the place relative: for a selector at (100, 200)
  // on the screen and a list at (100, 230), it is (0, 30).
  DropDownLook look{combo.itemDelegate()->metaObject()->className(),
                    list->geometry().translated(-combo.mapToGlobal(QPoint(0, 0))),
                    {},
                    list->grab().toImage()};
  // The rectangles are relative to the scrolled view, so equal lists also means equal scroll
  // positions.
  for (int row = 0; row < combo.count(); ++row) look.items.push_back(view->visualRect(combo.model()->index(row, 0)));
  combo.hidePopup();
  return look;
}

// The selector's list is made only when it first opens; it must then look
// as the list of a selector made the plain way: its face set on it, then
// made editable, which makes the list at once.
TEST_F(GameFormTest, StageSelectorListLooksAsAPlainlyMadeOnes) {
  form.show();
  QComboBox& selector = *form.Combo1;
  // Counts descendants that are windows of their own. The selector's parts, such as its line edit,
  // are not; the drop-down's container is.
  const auto windows_of = [](const QWidget& widget) {
    const QList<QWidget*> children = widget.findChildren<QWidget*>();
    return std::count_if(children.begin(), children.end(), [](const QWidget* w) { return w->isWindow(); });
  };
  EXPECT_EQ(windows_of(selector), 0) << "the list is made before it is wanted";
  selector.setEnabled(true);
  // Each visible property is copied from the selector, so that what remains to differ is how and
  // when the list was made. The font has to be set before setEditable, the call that makes the
  // list.
  QComboBox plain(&form);
  plain.setFont(selector.font());
  plain.setEditable(true);
  plain.setInsertPolicy(QComboBox::NoInsert);
  plain.setCompleter(nullptr);
  for (int i = 0; i < selector.count(); ++i) plain.addItem(selector.itemText(i));
  plain.setEditText(selector.currentText());
  plain.setPalette(selector.palette());
  plain.setFocusPolicy(Qt::ClickFocus);
  plain.setGeometry(selector.geometry());
  plain.show();
  // Both boxes have the same geometry and the newer one lies on top. Raising the selector and
  // hiding it after its turn lets both lists open from the same spot on the screen, with the same
  // room around them.
  selector.raise();
  const DropDownLook made = OpenAndLook(selector);
  selector.hide();
  const DropDownLook expected = OpenAndLook(plain);
  EXPECT_EQ(made.delegate, expected.delegate);
  EXPECT_EQ(made.place, expected.place);
  EXPECT_EQ(made.items, expected.items);
  // Two null images are equal, so a failed grab has to be ruled out before the pixels are
  // compared.
  ASSERT_FALSE(made.pixels.isNull());
  EXPECT_EQ(made.pixels, expected.pixels);
  // The list's text is the selector's face; a box the window opens keeps
  // the application's.
  EXPECT_EQ(selector.view()->font(), selector.font());
  const QMessageBox box(QMessageBox::NoIcon, "t", "p", QMessageBox::Yes, &form);
  EXPECT_EQ(box.font(), QApplication::font(&box));
  // Two empty lists would have passed the comparison of items, so the number of rows is fixed as
  // well.
  EXPECT_EQ(made.items.size(), 35u);
}

TEST_F(GameFormTest, CentresTheEllipseOnTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The primary screen need not start at (0, 0), hence its corner is added. On a 1920 x 1080
  // screen at the origin the window goes to (710, 340).
  EXPECT_EQ(form.pos(), QPoint(screen.x() + (screen.width() - 500) / 2,
                               screen.y() + (screen.height() - 400) / 2));
}

TEST_F(GameFormTest, CutsTheWindowToTheEllipse) {
  // A widget has this handle only once its native window exists, and here it must exist after the
  // layout, before any show.
  ASSERT_NE(form.windowHandle(), nullptr);
  EXPECT_EQ(form.windowHandle()->mask(), GameForm::WindowShape());
  const QRegion shape = GameForm::WindowShape();
  EXPECT_EQ(shape.boundingRect(), QRect(0, 0, 500, 400));
  struct Point {
    QPoint p;
    bool inside;
  };
  // The middles of the four sides, the corners, and points near the curve. With half axes 250 and
  // 200, (40, 40) gives about 0.71 + 0.64 = 1.35, outside, and (80, 80) gives 0.46 + 0.36 = 0.82,
  // inside.
  const Point points[] = {
      {{250, 200}, true}, {{250, 1}, true},   {{1, 200}, true},    {{498, 200}, true},
      {{250, 398}, true}, {{0, 0}, false},    {{499, 399}, false}, {{499, 0}, false},
      {{0, 399}, false},  {{40, 40}, false},  {{460, 360}, false}, {{80, 80}, true},
  };
  for (const Point& p : points) EXPECT_EQ(shape.contains(p.p), p.inside) << p.p.x() << ", " << p.p.y();
}

// The pixels of `image` in `colour`, and the same set mirrored across the
// window's middle lines.
struct PixelSet {
  std::vector<QPoint> points;
  std::vector<QPoint> mirrored_across;
  std::vector<QPoint> mirrored_down;
};
// The last column is 499 and the last row 399, so x goes to 499 - x and y to 399 - y: (0, 10)
// mirrors to (499, 10) and (0, 389).
PixelSet Mirrored(const std::vector<QPoint>& points) {
  PixelSet set{points, {}, {}};
  for (const QPoint& p : points) {
    set.mirrored_across.emplace_back(499 - p.x(), p.y());
    set.mirrored_down.emplace_back(p.x(), 399 - p.y());
  }
  const auto order = [](const QPoint& l, const QPoint& r) {
    return std::pair(l.y(), l.x()) < std::pair(r.y(), r.x());
  };
  // Mirroring reverses the order of the points, and vectors compare element by element, so all
  // three are brought into row order first.
  for (auto* v : {&set.points, &set.mirrored_across, &set.mirrored_down}) std::sort(v->begin(), v->end(), order);
  return set;
}

// Inscribed by pixel centres: the top row as long as the bottom one, the
// left column as the right one, for the shape and its red outline alike.
TEST_F(GameFormTest, EllipseAndItsOutlineAreTheSameFromEverySide) {
  const QRegion shape = GameForm::WindowShape();
  std::vector<QPoint> inside;
  std::vector<QPoint> red;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 500; ++x) {
      if (shape.contains(QPoint(x, y))) inside.emplace_back(x, y);
      if (form.Background().PixelAt(x, y) == QColor(255, 0, 0)) red.emplace_back(x, y);
    }
  }
  // The outline is drawn apart from the shape, so one may be symmetric while the other is not;
  // both are checked.
  for (const auto& [what, points] : {std::pair("shape", inside), std::pair("outline", red)}) {
    const PixelSet set = Mirrored(points);
    EXPECT_EQ(set.points, set.mirrored_across) << what << " left to right";
    EXPECT_EQ(set.points, set.mirrored_down) << what << " top to bottom";
  }
  const auto count = [&](auto&& on_line) {
    return std::count_if(inside.begin(), inside.end(), on_line);
  };
  // (0.5 - 200) / 200 squared leaves 2 * 250 * sqrt(1 - 0.995) = 35.3 pixels
  // of centres on the top row; (0.5 - 250) / 250 leaves 25.3 on the left.
  EXPECT_EQ(count([](const QPoint& p) { return p.y() == 0; }), 36);
  // Likewise 12.64 pixels above and below y = 200 hold the centres 0.5 to 12.5, 13 on each side.
  EXPECT_EQ(count([](const QPoint& p) { return p.x() == 0; }), 26);
  EXPECT_EQ(shape.boundingRect(), QRect(0, 0, 500, 400));
}

// IsBackground needs both conditions: inside the ellipse and under no control. The drag tests
// further on expect the same division between presses that move the window and presses that do
// not.
TEST_F(GameFormTest, OnlyTheUncoveredInsideOfTheEllipseIsBackground) {
  form.show();
  struct Point {
    const char* what;
    QPoint p;
    bool background;
  };
  const Point points[] = {
      {"left of the board", {20, 200}, true},
      {"top of the ellipse", {250, 3}, true},
      {"under the panel", {250, 390}, true},
      {"outside the ellipse", {10, 10}, false},
      {"outside, where boxes reach", {495, 395}, false},
      {"board", {250, 100}, false},
      {"panel", {200, 320}, false},
      {"start button", {220, 250}, false},
      {"quit button", {430, 105}, false},
      {"hint toggle", {90, 320}, false},
      {"stage selector", {40, 140}, false},
  };
  for (const Point& p : points) EXPECT_EQ(form.IsBackground(p.p), p.background) << p.what;
}

TEST_F(GameFormTest, FramesTheBoardInBlueOnePixelOutsideIt) {
  const QColor blue(0, 0, 255);
  const Surface& window = form.Background();
  // The board covers x 106 to 393 and y 45 to 284, which puts the frame on columns 105 and 394 and
  // rows 44 and 285. The points are its corners and one point on each side.
  for (const QPoint& p : {QPoint(105, 44), QPoint(394, 44), QPoint(105, 285), QPoint(394, 285),
                          QPoint(250, 44), QPoint(250, 285), QPoint(105, 160), QPoint(394, 160)}) {
    EXPECT_EQ(window.PixelAt(p.x(), p.y()), blue) << p.x() << ", " << p.y();
  }
  // One pixel farther out and one farther in: the frame is a single pixel wide and does not run
  // under the board.
  for (const QPoint& p : {QPoint(104, 44), QPoint(105, 43), QPoint(395, 285), QPoint(394, 286),
                          QPoint(106, 45), QPoint(393, 284)}) {
    EXPECT_NE(window.PixelAt(p.x(), p.y()), blue) << p.x() << ", " << p.y();
  }
}

TEST_F(GameFormTest, OutlinesTheEllipseInRedAlongItsEdge) {
  const QColor red(255, 0, 0);
  const Surface& window = form.Background();
  const QRegion shape = GameForm::WindowShape();
  // Every pixel of the shape that touches its outside is red; the inside
  // away from the edge is not.
  std::vector<bool> in_shape(500 * 400, false);
  // The region is kept as rectangles, with both end coordinates included. Spreading them into one
  // flag for each pixel makes the neighbour lookups below cheap.
  for (const QRect& band : shape) {
    for (int y = band.top(); y <= band.bottom(); ++y) {
      for (int x = band.left(); x <= band.right(); ++x) in_shape[static_cast<std::size_t>(y * 500 + x)] = true;
    }
  }
  // The bounds come first, both to keep the index in range and to count everything beyond the
  // window as outside. So (250, 0) is an edge pixel, although no row lies above it.
  const auto inside = [&](int x, int y) {
    return x >= 0 && x < 500 && y >= 0 && y < 400 && in_shape[static_cast<std::size_t>(y * 500 + x)];
  };
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 500; ++x) {
      if (!inside(x, y)) continue;
      // Only the four direct neighbours count; a pixel that touches the outside just at a corner
      // is not required to be red.
      const bool edge = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
      if (edge) {
        ASSERT_EQ(window.PixelAt(x, y), red) << x << ", " << y;
      }
    }
  }
  // About 30 pixels in from each end of the two axes, so a shape filled with red would not pass.
  for (const QPoint& p : {QPoint(30, 200), QPoint(250, 30), QPoint(470, 200), QPoint(250, 370)}) {
    EXPECT_NE(window.PixelAt(p.x(), p.y()), red) << p.x() << ", " << p.y();
  }
}

// The background is compared between two separate windows, so a pattern that depended on the clock
// or on numbers drawn earlier in the process would fail.
TEST_F(GameFormTest, PaintsTheSameBackgroundAtEveryStart) {
  GameForm second;
  second.LayoutWindow();
  EXPECT_EQ(form.Background().Image(), second.Background().Image());
  // A pattern of boxes, not one plain colour.
  QSet<QRgb> colours;
  // One row sampled at every seventh pixel. It crosses the board's columns too, where Background
  // still gives the window's own painting.
  for (int x = 10; x < 490; x += 7) colours.insert(form.Background().Image().pixel(x, 200));
  EXPECT_GE(colours.size(), 4);
  for (QRgb colour : colours) {
    // Red and blue are the ellipse and the board's frame, drawn over the boxes. Any other colour
    // must be in the list, and there exactly once.
    const bool known = colour == qRgb(255, 0, 0) || colour == qRgb(0, 0, 255) ||
                       std::count(BackgroundColours.begin(), BackgroundColours.end(),
                                  QColor(colour)) == 1;
    EXPECT_TRUE(known) << QColor(colour).name().toStdString();
  }
}

// Two generators run in step, so each must keep its own state: with a shared one, the second would
// continue where the first had stopped.
TEST(BackgroundRandomTest, GivesTheSameNumbersInZeroToOne) {
  BackgroundRandom first;
  BackgroundRandom second;
  // The starting values are the wrong way round on purpose, so that the first number drawn
  // replaces at least one of them and the rest widen the range.
  double low = 1;
  double high = 0;
  for (int i = 0; i < 5 * kBackgroundBoxes; ++i) {
    const double r = first.Next();
    ASSERT_EQ(r, second.Next());
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
    low = std::min(low, r);
    high = std::max(high, r);
  }
  // The range check alone would accept a constant; the numbers must also come close to both ends.
  EXPECT_LT(low, 0.05);
  EXPECT_GT(high, 0.95);
}

// `grab` is where the button goes down, in the window's coordinates, and `delta` is how far the
// pointer then moves.
struct DragCase {
  const char* name;
  Qt::MouseButton button;
  QPoint grab;
  QPoint delta;
};

TEST_F(GameFormTest, DraggingTheBackgroundMovesTheWindowWithThePointer) {
  form.show();
  // The last case takes the pointer from (20, 200) to (-40, -50), outside the window altogether,
  // and the drag must still follow it.
  const DragCase cases[] = {
      {"left button", Qt::LeftButton, {20, 200}, {30, -12}},
      {"right button", Qt::RightButton, {250, 380}, {-7, 5}},
      {"pointer off the ellipse first", Qt::LeftButton, {20, 200}, {-60, -250}},
  };
  for (const DragCase& c : cases) {
    // Read anew for each case, since the window stays where the case before left it.
    const QPoint start = form.pos();
    QTest::mousePress(&form, c.button, {}, c.grab);
    EXPECT_TRUE(form.State.Dragging) << c.name;
    QTest::mouseMove(&form, c.grab + c.delta);
    EXPECT_EQ(form.pos(), start + c.delta) << c.name;
    // The window has moved along with the pointer, so in the window's coordinates the pointer is
    // back at the point where it took hold.
    QTest::mouseRelease(&form, c.button, {}, c.grab);
    EXPECT_FALSE(form.State.Dragging) << c.name;
    // Once released, moves leave the window where it is.
    const QPoint rest = form.pos();
    // Calling the handler directly makes sure it runs with the drag over; only the state cleared
    // by the release keeps the window still.
    form.Form_MouseMove(0, 0, 90, 90);
    EXPECT_EQ(form.pos(), rest) << c.name;
  }
}

TEST_F(GameFormTest, PressOnAControlOrOutsideTheEllipseStartsNoDrag) {
  form.show();
  struct Press {
    const char* what;
    QWidget* target;
    QPoint at;
  };
  // Points are in the target's own coordinates. Qt can pass a mouse press that a child does not
  // take on to its parent, so a press on a disabled control may still reach the form and must
  // start no drag there.
  const Press presses[] = {
      {"board", form.Picture1, {50, 50}},
      {"panel", form.Picture2, {50, 20}},
      {"disabled hint toggle", form.commentON, {10, 20}},
      {"disabled stage selector", form.Combo1, {10, 10}},
      {"start button", form.Picture4, {30, 30}},
      {"outside the ellipse", &form, {8, 8}},
  };
  for (const Press& p : presses) {
    const QPoint start = form.pos();
    QTest::mousePress(p.target, Qt::LeftButton, {}, p.at);
    EXPECT_FALSE(form.State.Dragging) << p.what;
    QTest::mouseMove(p.target, p.at + QPoint(25, 25));
    EXPECT_EQ(form.pos(), start) << p.what;
    QTest::mouseRelease(p.target, Qt::LeftButton, {}, p.at + QPoint(25, 25));
  }
}

TEST_F(GameFormTest, OnlyTheStageSelectorTakesFocusAndOnlyByClick) {
  form.show();
  // Qt gives keyboard focus to widgets of the active window only, so the focus checks below depend
  // on this.
  QApplication::setActiveWindow(&form);
  for (QWidget* widget : form.findChildren<QWidget*>()) {
    if (widget->window() != &form) continue;  // the selector's drop-down list
    // A part such as the selector's line edit hands its focus on to a proxy, and it is the proxy's
    // policy that counts.
    QWidget* owner = widget->focusProxy() ? widget->focusProxy() : widget;
    if (owner == form.Combo1) continue;
    EXPECT_EQ(owner->focusPolicy(), Qt::NoFocus) << owner->metaObject()->className();
  }
  EXPECT_EQ(form.focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(form.Combo1->focusPolicy(), Qt::ClickFocus);
  form.Combo1->setEnabled(true);
  // Tab finds nothing to move the focus to.
  QTest::keyClick(&form, Qt::Key_Tab);
  // The selector is enabled by this point, so it is its click-only policy that keeps Tab from
  // reaching it.
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
  // A click puts the keys into the selector.
  QTest::mouseClick(form.Combo1->lineEdit(), Qt::LeftButton);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  // Focus may be reported on the line edit or on the selector itself; following the proxy accepts
  // both.
  EXPECT_EQ(QApplication::focusWidget()->focusProxy() ? QApplication::focusWidget()->focusProxy()
                                                       : QApplication::focusWidget(),
            form.Combo1);
}

}  // namespace
}  // namespace pokorin
