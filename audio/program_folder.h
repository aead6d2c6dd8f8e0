// The folder that holds the game's executable, where its sound files lie.
#pragma once

#include <string>

namespace pokorin {

// Without a trailing separator; "." before the application object exists.
std::string ProgramFolder();

}  // namespace pokorin
