/*
 * Walks a file's RIFF chunks by their headers alone and accepts it only when a format chunk of
 * sufficient size comes before a data chunk that lies wholly within the file.
 */
#include "audio/cue_file.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace pokorin {
namespace {

std::uint32_t LittleEndian32(const char* bytes) {
  std::uint32_t value = 0;
  // Goes from the last byte down, so bytes 10 00 00 00 give 16; the cast keeps a byte above 7F
  // from being sign-extended.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

}  // namespace

bool IsPlayableCueFile(const std::string& path, std::uintmax_t max_bytes) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return false;
  const std::uintmax_t file_size = std::filesystem::file_size(path, error);
  if (error || file_size > max_bytes) return false;
  std::ifstream in(path, std::ios::binary);
  std::array<char, 12> riff{};
  if (!in.read(riff.data(), riff.size()) || std::memcmp(riff.data(), "RIFF", 4) != 0 ||
      std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  bool has_format = false;
  for (std::uintmax_t at = riff.size(); at + 8 <= file_size;) {
    std::array<char, 8> chunk{};
    if (!in.seekg(static_cast<std::streamoff>(at)) || !in.read(chunk.data(), chunk.size())) return false;
    const std::uintmax_t size = LittleEndian32(chunk.data() + 4);
    if (at + 8 + size > file_size) return false;
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0) has_format = size >= 16;
    // Qt's loader waits for ever on a file that ends before its data does.
    if (std::memcmp(chunk.data(), "data", 4) == 0) return has_format;
    // Chunks are padded to an even length: one at 12 with size 17 puts the next at 12 + 8 + 17 + 1
    // = 38.
    at += 8 + size + (size & 1);
  }
  return false;
}

}  // namespace pokorin
