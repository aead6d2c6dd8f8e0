// The audio libraries live in modules beside the executable, loaded only when
// first needed, so that the program starts without linking them.
#pragma once

#include <QtGlobal>

namespace pokorin {

// Loads <program folder>/<file> once; nullptr when it or the symbol is missing.
QFunctionPointer AudioModuleFunction(const char* file, const char* symbol);

}  // namespace pokorin
