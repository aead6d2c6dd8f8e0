/*
 * Runs CircleClose and CircleOpen on a virtual platform and checks the frames pixel by pixel. The
 * fixture puts one pattern into back1 and Picture1 and copies Picture1 at each sleep, so the list
 * of frames is filled by the transition's own waiting. ExpectDisc then compares a frame with
 * back1, given one rule for pixels inside the disc and one for those outside. The pacing test
 * drops the copying and looks at the recorded sleeps instead.
 */
#include "ui/circle_transition.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/virtual_platform.h"
#include "tests/ui/board_picture.h"
#include "tests/ui/qt_printers.h"

namespace pokorin {
namespace {

// A bitwise AND on each channel, not a blend: (200, 200, 200) becomes (8, 136, 8). The alpha of
// 255 that qRgb sets on both sides survives.
QRgb Masked(QRgb pixel) { return pixel & qRgb(63, 159, 63); }

// A picture with every channel value somewhere, so that the AND shows.
QImage Pattern() {
  QImage image(288, 240, QImage::Format_RGB32);
  for (int y = 0; y < 240; ++y) {
    // Seven is odd, so x * 7 passes through all 256 values before it repeats, and a row of 288
    // pixels is long enough for that.
    for (int x = 0; x < 288; ++x) image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5 + x) & 255, (x + 3 * y) & 255));
  }
  return image;
}

class CircleTransitionTest : public ::testing::Test {
 protected:
  CircleTransitionTest() {
    board.back1.SetPicture(Pattern());
    board.Picture1.SetPicture(Pattern());
    // Each frame is on screen when the transition waits after it.
    platform.on_sleep = [this] { frames.push_back(board.Picture1.Image()); };
  }

  // Every pixel well inside the radius is `inner`, every pixel well outside
  // is `outer`, each a function of back1's pixel.
  template <typename Inner, typename Outer>
  void ExpectDisc(const QImage& frame, QPoint centre, int radius, Inner inner, Outer outer,
                  const std::string& what) {
    const QImage& original = board.back1.Image();
    // A band of 1.5 pixels on either side of the edge is left unjudged, as rounding may put those
    // pixels on either side. For radius 40, distances below 38.5 count as inside and those above
    // 41.5 as outside.
    const double near = (radius - 1.5) * (radius - 1.5);
    const double far = (radius + 1.5) * (radius + 1.5);
    for (int y = 0; y < 240; ++y) {
      const auto* shown = reinterpret_cast<const QRgb*>(frame.constScanLine(y));
      const auto* source = reinterpret_cast<const QRgb*>(original.constScanLine(y));
      for (int x = 0; x < 288; ++x) {
        const double dx = x - centre.x();
        const double dy = y - centre.y();
        const double squared = dx * dx + dy * dy;
        // The square hides the sign: at radius 0, `near` would be 2.25 and the pixels around the
        // centre would be taken for inside. The test on the radius prevents that.
        if (radius > 1.5 && squared < near && shown[x] != inner(source[x])) {
          FAIL() << what << ": inside at " << x << ", " << y;
        }
        if (squared > far && shown[x] != outer(source[x])) {
          FAIL() << what << ": outside at " << x << ", " << y;
        }
      }
    }
  }

  testing::VirtualPlatform platform;
  testing::BoardPicture board;
  std::vector<QImage> frames;
};

const auto kOwn = [](QRgb p) { return p; };
const auto kMasked = [](QRgb p) { return Masked(p); };

struct CentreCase {
  std::int16_t cx;
  std::int16_t cy;
};
// An inner cell and two opposite corners, where most of the disc falls outside the picture.
const CentreCase kCentres[] = {{6, 5}, {1, 1}, {12, 10}};

TEST_F(CircleTransitionTest, CloseShrinksAMaskedDiscIntoTheCellThenTurnsGreen) {
  for (const CentreCase& c : kCentres) {
    // The cases share the surfaces. From the second one on, Picture1 starts out green, so the
    // pixels outside the disc are right only if they are drawn from back1.
    frames.clear();
    CircleClose(board.View(), platform, c.cx, c.cy);
    const QPoint centre(CellCentreX(c.cx), CellCentreY(c.cy));
    ASSERT_EQ(frames.size(), 71u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // Radius 280 for frame 0, down by 4 each time to 0 for frame 70, which makes 71 frames.
      const int radius = 280 - 4 * static_cast<int>(i);
      ExpectDisc(frames[i], centre, radius, kMasked, kOwn,
                 "centre " + std::to_string(c.cx) + "," + std::to_string(c.cy) + " radius " +
                     std::to_string(radius));
    }
    // Radius 0 masks at most the centre pixel.
    int changed = 0;
    // ExpectDisc judges nothing within 1.5 pixels of the centre at this radius, so the whole last
    // frame is compared here.
    for (int y = 0; y < 240; ++y) {
      for (int x = 0; x < 288; ++x) changed += frames.back().pixel(x, y) != board.back1.Image().pixel(x, y);
    }
    EXPECT_LE(changed, 1);
    QImage green(288, 240, QImage::Format_RGB32);
    green.fill(kTransitionGreen);
    // The green comes after the last wait: the last recorded frame still shows the picture, and
    // only the surface left behind is plain.
    EXPECT_EQ(board.Picture1.Image(), green);
    EXPECT_EQ(board.back1.Image(), Pattern());
    EXPECT_EQ(board.back2.FillColor, kTransitionGreen);
  }
}

TEST_F(CircleTransitionTest, OpenGrowsAnUnmaskedDiscOutOfTheCell) {
  for (const CentreCase& c : kCentres) {
    frames.clear();
    CircleOpen(board.View(), platform, c.cx, c.cy);
    const QPoint centre(CellCentreX(c.cx), CellCentreY(c.cy));
    ASSERT_EQ(frames.size(), 61u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
      // Radius 40 for frame 0 up to 280 for frame 60, hence 61 frames; no disc smaller than 40 is
      // shown.
      const int radius = 40 + 4 * static_cast<int>(i);
      ExpectDisc(frames[i], centre, radius, kOwn, kMasked,
                 "centre " + std::to_string(c.cx) + "," + std::to_string(c.cy) + " radius " +
                     std::to_string(radius));
    }
    EXPECT_EQ(board.Picture1.Image(), frames.back());
    EXPECT_EQ(board.back1.Image(), Pattern());
    EXPECT_EQ(board.back2.FillColor, QColor(Qt::white));
  }
}

// The far corners: past the largest disc from a corner cell, and inside it
// from the middle cell until radius 204.
TEST_F(CircleTransitionTest, FarCornersOfACornerCellAndOfTheMiddle) {
  const QImage& original = board.back1.Image();
  const QRgb far_corner = original.pixel(287, 239);

  CircleClose(board.View(), platform, 1, 1);  // (287, 239) is 357 pixels from (12, 12)
  EXPECT_EQ(frames.front().pixel(287, 239), far_corner) << "close from (1, 1): first frame";
  frames.clear();
  CircleOpen(board.View(), platform, 1, 1);
  EXPECT_EQ(frames.back().pixel(287, 239), Masked(far_corner)) << "open at (1, 1): last frame";

  frames.clear();
  CircleClose(board.View(), platform, 6, 5);  // nothing is farther than 204 pixels from (132, 108)
  // Frame i has radius 280 - 4 * i, so frame 19 has 204 and still covers both corners, about 203
  // and 171 pixels away. Frame 20 has 200 and lets go of the farther one.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(frames[static_cast<std::size_t>(i)].pixel(287, 239), Masked(far_corner)) << "frame " << i;
    EXPECT_EQ(frames[static_cast<std::size_t>(i)].pixel(0, 0), Masked(original.pixel(0, 0))) << "frame " << i;
  }
  EXPECT_EQ(frames[20].pixel(287, 239), far_corner) << "radius 200";
}

struct PaceCase {
  const char* name;
  int work_per_frame_ms;
  int expected_sleep;  // 0: no sleep at all
};

TEST_F(CircleTransitionTest, PacesItsFramesAtAFixedInterval) {
  const PaceCase cases[] = {
      {"drawing takes no time", 0, kCircleFrameIntervalMs},
      {"drawing takes a third", 5, kCircleFrameIntervalMs - 5},
      {"drawing is slower than the interval", kCircleFrameIntervalMs + 5, 0},
  };
  // Only the sleeps matter here, so no pictures are kept.
  platform.on_sleep = nullptr;
  for (const PaceCase& c : cases) {
    platform.work_per_reading_ms = c.work_per_frame_ms;
    for (const bool close : {true, false}) {
      platform.sleeps.clear();
      if (close) {
        CircleClose(board.View(), platform, 4, 4);
      } else {
        CircleOpen(board.View(), platform, 4, 4);
      }
      const std::size_t frame_count = close ? 71 : 61;
      if (c.expected_sleep == 0) {
        // A frame that overruns its interval must skip the sleep altogether, not ask for one of
        // zero or negative length.
        EXPECT_TRUE(platform.sleeps.empty()) << c.name;
      } else {
        // Compares the number of sleeps as well as their lengths, so the last frame must be waited
        // for like the others.
        EXPECT_EQ(platform.sleeps, std::vector<int>(frame_count, c.expected_sleep))
            << c.name << (close ? ", close" : ", open");
      }
    }
  }
}

}  // namespace
}  // namespace pokorin
