#include "audio/sound_cues.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <cstring>
#include <vector>

#include "audio/whole_file.h"

namespace pokorin {
namespace {

std::uint32_t LittleEndian32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

// Whether the file holds a whole RIFF WAVE: a format chunk, then a data chunk
// that the file holds to its end. Qt's loader waits for ever on an empty or
// cut-off file, and an effect stuck loading can hang the program when it is
// destroyed, so such a file is not handed to it at all.
bool IsCompleteWav(const std::string& path) {
  const auto file = ReadWholeFile(path);
  if (!file) return false;
  const std::vector<std::uint8_t>& bytes = *file;
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return false;
  }
  bool has_format = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint64_t size = LittleEndian32(bytes, at + 4);
    if (at + 8 + size > bytes.size()) return false;
    if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) has_format = size >= 16;
    if (std::memcmp(bytes.data() + at, "data", 4) == 0) return has_format;
    at += 8 + size + (size & 1);
  }
  return false;
}

}  // namespace

bool HasAudioOutput() { return !QMediaDevices::defaultAudioOutput().isNull(); }

SoundEffectCues::SoundEffectCues(std::string folder, QObject* parent,
                                 std::function<bool()> has_output)
    : QObject(parent), folder_(std::move(folder)), has_output_(std::move(has_output)) {}

void SoundEffectCues::PlayCue(std::string_view name) {
  // Qt would still load the file and warn that it has nowhere to play it.
  if (!has_output_()) return;
  auto found = effects_.find(name);
  if (found == effects_.end()) {
    const std::string path = folder_ + "/" + std::string(name) + ".wav";
    QSoundEffect* effect = nullptr;
    if (IsCompleteWav(path)) {
      effect = new QSoundEffect(this);
      effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
    found = effects_.emplace(std::string(name), effect).first;
  }
  if (found->second != nullptr) found->second->play();
}

const QSoundEffect* SoundEffectCues::Effect(std::string_view name) const {
  const auto found = effects_.find(name);
  return found == effects_.end() ? nullptr : found->second;
}

}  // namespace pokorin
