#include "ui/pictures/art.h"
#include "ui/pictures/pictures.h"

namespace pokorin::pictures {

namespace {
#include "ui/pictures/art/end_pointer.xpm"
#include "ui/pictures/art/key_pointer.xpm"
#include "ui/pictures/art/to_off_pointer.xpm"
#include "ui/pictures/art/to_on_pointer.xpm"

// The figures are kept white only; the black edge is put round them here so
// that a figure is edited in one colour and its outline always follows.
QImage Pointer(const char* const figure[]) { return Edged(FromXpm(figure), Qt::black, 1); }

}  // namespace

QImage KeyPointer() { return Pointer(key_pointer_xpm); }
QImage EndPointer() { return Pointer(end_pointer_xpm); }
QImage ToOffPointer() { return Pointer(to_off_pointer_xpm); }
QImage ToOnPointer() { return Pointer(to_on_pointer_xpm); }

}  // namespace pokorin::pictures
