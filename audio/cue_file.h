// Judging a cue file by its size and its header, before anything reads it.
#pragma once

#include <cstdint>
#include <string>

namespace pokorin {

// Far above any cue of a game: ours are under 130 kB, and 8 MiB still holds
// 47 s of CD-quality stereo. A larger file is taken for no cue at all, so
// that asking for it never reads or keeps gigabytes.
inline constexpr std::uintmax_t kMaxCueFileBytes = 8u << 20;

// Whether `path` is a regular file of at most `max_bytes` holding a whole
// RIFF WAVE: a format chunk, then a data chunk that the file holds to its
// end. Reads only the chunk headers.
bool IsPlayableCueFile(const std::string& path, std::uintmax_t max_bytes = kMaxCueFileBytes);

}  // namespace pokorin
