// The game's name in big three-dimensional letters for the title picture.
#pragma once

#include <QImage>

namespace pokorin::pictures {

// ぽこりん, each kana in its own colour (blue, orange, green, pink), raised
// towards the lower right and edged dark, on transparent.
QImage TitleName();

}  // namespace pokorin::pictures
