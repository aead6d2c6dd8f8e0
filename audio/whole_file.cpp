/*
 * Checks a file's kind and size first, then reads it in binary, giving nullopt at the first step
 * that fails.
 */
#include "audio/whole_file.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace pokorin {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::uintmax_t max_bytes) {
  std::error_code error;
  // Taking an error_code makes the filesystem calls report failure there instead of throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size > max_bytes) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace pokorin
