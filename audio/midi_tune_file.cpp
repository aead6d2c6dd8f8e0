/*
 * Reads a tune in steps of rising cost: the size from the file system, the 14 header bytes, the
 * remaining bytes, then the parse. The first step that fails ends the work with an empty result.
 */
#include "audio/midi_tune_file.h"

#include <filesystem>
#include <fstream>

namespace pokorin {
namespace {

constexpr std::size_t kHeaderBytes = 14;

bool Playable(const MidiFile& song) {
  return song.track_count > 0 && song.LengthMilliseconds() >= kShortestTuneMilliseconds;
}

}  // namespace

std::optional<TuneFile> ReadTuneFile(const std::string& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size < kHeaderBytes || size > kLargestTuneBytes) return std::nullopt;

  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // Reads go on from where the stream stands, so they must come in file order; `from` places the
  // bytes in the buffer and does not seek. A short read counts as a failure.
  const auto read = [&](std::size_t from, std::size_t count) {
    in.read(reinterpret_cast<char*>(bytes.data() + from), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
  };
  if (!in || !read(0, kHeaderBytes) || !ReadsAsMidiHeader({bytes.data(), kHeaderBytes})) return std::nullopt;
  // The file may have changed size since it was measured; what was measured is read.
  if (!read(kHeaderBytes, bytes.size() - kHeaderBytes)) return std::nullopt;

  auto song = ParseMidiFile(bytes);
  if (!song || !Playable(*song)) return std::nullopt;
  return TuneFile{std::move(bytes), std::move(*song)};
}

}  // namespace pokorin
