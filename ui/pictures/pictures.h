// Every picture the game shows, built into the program.
#pragma once

#include <QImage>

namespace pokorin::pictures {

// 240 x 120: 10 x 5 tiles of 24 x 24. Codes 0..9 at (24 * code, 0); block
// codes 10..25 at the sheet positions of the renderer's table. Every block
// tile is pale pink (223, 191, 191) with a slate-blue (63, 95, 127) border and
// diagonals; a refused face is the dark purple (128, 0, 128) triangle on that
// side. Points well inside the four triangles, such as (12, 4) top, (19, 12)
// right, (12, 19) bottom and (4, 12) left of a tile, show the face's colour.
// Unused positions are white.
QImage TileSheet();

QImage TitlePicture();   // 288 x 240, the board before the game starts
QImage StartButton();    // 70 x 70
QImage QuitButton();     // 30 x 30
QImage HintsOnButton();  // 20 x 55, the letters O N
QImage HintsOffButton(); // 20 x 55, the letters O F F

// 32 x 32 pointers, transparent around the figure, hot spot top-left.
QImage KeyPointer();      // over the start button
QImage EndPointer();      // over the quit button
QImage ToOffPointer();    // over the hints-on button: arrow above OFF
QImage ToOnPointer();     // over the hints-off button: arrow above ON

QImage Icon();  // 32 x 32, the kanji 押 in bright green, edged dark green, on transparent

// The icon at the sizes the desktop's icon theme asks for; Icon(32) is
// Icon(). Any other size gives a null image.
inline constexpr int kIconSizes[] = {32, 48, 64, 128, 256};
QImage Icon(int size);

}  // namespace pokorin::pictures
