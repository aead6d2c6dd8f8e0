// Reading a whole file into memory, as the sound loaders want it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pokorin {

// The content of a regular file; empty when there is none at `path` or it
// cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);

}  // namespace pokorin
