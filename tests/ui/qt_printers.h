// Lets test failures show Qt values readably.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <ostream>

// Overloads of PrintTo sit in the global namespace beside the Qt types, where GoogleTest finds
// them by argument-dependent lookup; a rectangle prints position first, then size, as "(24, 190)
// 30 x 20".
inline void PrintTo(const QColor& colour, std::ostream* os) {
  *os << "(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
}
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << "(" << r.x() << ", " << r.y() << ") " << r.width() << " x " << r.height();
}
