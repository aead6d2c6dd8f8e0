#include "audio/music_player.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

namespace pokorin {
namespace {

std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The form of a path that goes to the sequencer. Nothing here parses a
// command line, so a path with spaces goes as it is; like a short name, it
// is empty when no such file exists, and the device then stays closed.
std::string ShortFormOf(std::string_view path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(std::filesystem::path(path), error)) return {};
  return std::string(path);
}

template <typename Number>
bool ParseWhole(std::string_view text, Number& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

clsMIDI::clsMIDI(Platform& platform, std::unique_ptr<MidiDevice> device)
    : platform_(platform), device_(std::move(device)) {
  device_->Stop();
  device_->Close();
}

clsMIDI::~clsMIDI() {
  device_->Stop();
  device_->Close();
}

void clsMIDI::FileName(std::string_view NewFileName) {
  stored_file_name_ = std::string(NewFileName);
  ShortName = ShortFormOf(NewFileName);
  device_->Stop();
  device_->Close();
  device_->Open(ShortName);
}

void clsMIDI::Play() {
  device_->Stop();
  device_->Play();
  LoopFlag = kFalse;
}

void clsMIDI::StopM() {
  device_->Stop();
  LoopFlag = kFalse;
}

std::string clsMIDI::Position() { return device_->Position(); }

void clsMIDI::Position(std::string_view NewPosition) {
  // A text that is no whole number of milliseconds is a command the device
  // refuses, and nothing changes.
  std::int64_t milliseconds = 0;
  if (ParseWhole(NewPosition, milliseconds)) device_->Seek(milliseconds);
}

std::int32_t clsMIDI::Length() {
  std::int32_t milliseconds = 0;
  return ParseWhole(device_->Length(), milliseconds) ? milliseconds : 0;
}

bool clsMIDI::IsWindowsNT() const { return !device_->ResumesAfterPause(); }

void clsMIDI::ResumeM() {
  if (IsWindowsNT()) {
    if (LoopFlag != kFalse) {
      PlayLoop();
    } else {
      Play();
    }
  } else {
    device_->Resume();
  }
}

int clsMIDI::MillisecondsToNextPoll() {
  if (UpperCase(device_->Mode()) != "PLAYING") return kLongestWaitMs;
  std::int64_t length = 0;
  std::int64_t position = 0;
  if (!ParseWhole(device_->Length(), length) || !ParseWhole(device_->Position(), position)) {
    return kLongestWaitMs;
  }
  return static_cast<int>(std::clamp<std::int64_t>(length - position, kShortestWaitMs, kLongestWaitMs));
}

void clsMIDI::PlayLoop() {
  device_->Play();
  LoopFlag = kTrue;
  for (;;) {
    platform_.DoEvents(MillisecondsToNextPoll());
    // A failed query answers "", which does not read as stopped.
    StatusText = UpperCase(device_->Mode()).substr(0, 7);
    if (StatusText == "STOPPED") {
      if (LoopFlag == kFalse) return;
      device_->PlayFromStart();
    }
  }
}

void clsMIDI::Pause() { device_->Pause(); }

std::string clsMIDI::Mode() {
  StatusText = UpperCase(device_->Mode());
  return StatusText;
}

}  // namespace pokorin
