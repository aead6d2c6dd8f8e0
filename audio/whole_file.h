// Reading a whole file into memory, as the sound loaders want it.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace pokorin {

// The content of a regular file; empty when there is none at `path`, when it
// is larger than `max_bytes` (judged by its size, before anything is read),
// or when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(
    const std::string& path, std::uintmax_t max_bytes = std::numeric_limits<std::uintmax_t>::max());

}  // namespace pokorin
