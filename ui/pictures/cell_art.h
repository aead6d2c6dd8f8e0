// The hand-drawn figures of the row-0 tiles, each 24 x 24 on transparent so
// that the tile sheet, the title picture and the start button can set them
// on their own grounds.
#pragma once

#include <QImage>

namespace pokorin::pictures {

// The figure of cell code 0..9; Blank (2) and codes outside 0..9 have none
// and give a null image.
QImage CellArt(int code);

}  // namespace pokorin::pictures
