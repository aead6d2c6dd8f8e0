// pokorin-sounds FOLDER: writes the game's cue sounds (se1.wav .. se5.wav) and
// its music (bgm.mid) into FOLDER.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "audio/sounds/cue_sounds.h"
#include "audio/sounds/tune.h"

namespace {

// Binary mode keeps newline bytes in the data from being translated on Windows. A failed open
// leaves the stream in a failed state, so the check after the write reports that too.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: pokorin-sounds FOLDER\n";
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  bool ok = true;
  for (std::string_view name : pokorin::sounds::kCueNames) {
    // The write stands before `&& ok`, so one failure does not short-circuit the remaining files;
    // the exit code still turns to 1.
    ok = WriteFile(folder / (std::string(name) + ".wav"), pokorin::sounds::CueWavFile(name)) && ok;
  }
  ok = WriteFile(folder / "bgm.mid", pokorin::sounds::TuneMidiFile()) && ok;
  if (!ok) {
    std::cerr << "pokorin-sounds: could not write into " << folder << "\n";
    return 1;
  }
  return 0;
}
