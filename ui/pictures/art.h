// Small pixel tools shared by the pictures: loading the XPM art, stamping
// cut-outs and edging figures. Everything works pixel by pixel, never with
// smoothing, so every build gives the same pixels.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

namespace pokorin::pictures {

// Colours more than one picture shares.
inline const QColor kGroundGreen(159, 223, 127);
inline const QColor kGrassGreen(63, 127, 63);

// An XPM picture as ARGB32; its "None" pixels become fully transparent.
QImage FromXpm(const char* const xpm[]);

QImage Canvas(int width, int height, QColor fill);

// Copies the opaque pixels of `piece` into `into` with their top-left at
// (left, top); transparent pixels leave `into` as it was.
void Stamp(QImage& into, const QImage& piece, int left, int top);

// The same figure with `rings` one-pixel rings of `edge` around it, each ring
// taking the eight neighbours; the figure must leave room for them.
QImage Edged(const QImage& figure, QColor edge, int rings);

// Every opaque pixel of `figure` recoloured to `colour`.
QImage Tinted(const QImage& figure, QColor colour);

// A raised frame `width` pixels deep just inside `box`: `light` along the
// top and left, `dark` along the bottom and right and in the two corners
// where they meet.
void Bevel(QImage& into, const QRect& box, int width, QColor light, QColor dark);

}  // namespace pokorin::pictures
