/*
 * Plays cues by name through a map from name to QSoundEffect. PlayCue and Preload both go through
 * EffectFor, which checks the file, makes the effect and sets its source, so a preloaded cue finds
 * its effect already in the map.
 */
#include "audio/sound_cues.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "audio/cue_file.h"

namespace pokorin {

bool HasAudioOutput() { return !QMediaDevices::defaultAudioOutput().isNull(); }

SoundEffectCues::SoundEffectCues(std::string folder, QObject* parent,
                                 std::function<bool()> has_output)
    : QObject(parent), folder_(std::move(folder)), has_output_(std::move(has_output)) {}

void SoundEffectCues::PlayCue(std::string_view name) {
  // Qt would still load the file and warn that it has nowhere to play it.
  if (!has_output_()) return;
  if (QSoundEffect* effect = EffectFor(name)) effect->play();
}

void SoundEffectCues::Preload(std::span<const std::string_view> names) {
  // Returning here leaves the map untouched, so the cues can still get their effects once an
  // output appears.
  if (!has_output_()) return;
  for (const std::string_view name : names) EffectFor(name);
}

QSoundEffect* SoundEffectCues::EffectFor(std::string_view name) {
  auto found = effects_.find(name);
  if (found == effects_.end()) {
    const std::string path = folder_ + "/" + std::string(name) + ".wav";
    QSoundEffect* effect = nullptr;
    if (IsPlayableCueFile(path)) {
      effect = new QSoundEffect(this);
      effect->setSource(QUrl::fromLocalFile(QString::fromStdString(path)));
    }
    // A null is stored as well: a cue whose file was refused stays silent without another look at
    // the file, even if the file is replaced later.
    found = effects_.emplace(std::string(name), effect).first;
  }
  return found->second;
}

const QSoundEffect* SoundEffectCues::Effect(std::string_view name) const {
  const auto found = effects_.find(name);
  return found == effects_.end() ? nullptr : found->second;
}

}  // namespace pokorin
