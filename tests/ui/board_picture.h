// The board picture's surfaces on their own, as the window sets them up,
// for drawing tests and benchmarks that need no window.
#pragma once

#include <QColor>

#include "ui/board_surfaces.h"
#include "ui/picture_surface.h"
#include "ui/pictures/baked_pictures.h"

namespace pokorin::testing {

struct BoardPicture {
  BoardPicture() {
    chara.SetPicture(pictures::BakedPicture(pictures::Baked::kTileSheet));
    back2.FillStyle = Fill::kSolid;
    back2.FillColor = Qt::white;
  }
  BoardSurfaces View() { return {chara, back1, back2, Picture1}; }

  Surface chara{240, 120};
  Surface back1{288, 240};
  Surface back2{288, 240};
  Surface Picture1{288, 240};
};

}  // namespace pokorin::testing
