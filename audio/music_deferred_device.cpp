/*
 * Puts a MidiDevice in front of one that is made later. Commands pass through Send, which keeps
 * them until Realize has made the device and replays them in order; after that they go straight
 * through. Questions pass through Now, which forces Realize, since an answer cannot be put off.
 */
#include "audio/music_deferred_device.h"

#include <QCoreApplication>

#include "audio/after_first_frame.h"

namespace pokorin {
namespace {

// Stands in when no sequencer could be made: closed, as a device is with no
// file it can play.
class ClosedDevice final : public MidiDevice {
 public:
  void Open(const std::string&) override {}
  void Close() override {}
  void Play() override {}
  void PlayFromStart() override {}
  void Stop() override {}
  void Pause() override {}
  void Resume() override {}
  void Seek(std::int64_t) override {}
  std::string Mode() override { return {}; }
  std::string Position() override { return {}; }
  std::string Length() override { return {}; }
  bool ResumesAfterPause() const override { return true; }
};

}  // namespace

DeferredMidiDevice::DeferredMidiDevice(Maker make, int latest_ms) : make_(std::move(make)) {
  // Without an application object there is no window frame to wait for, so the device is made at
  // once.
  if (QCoreApplication::instance() == nullptr) {
    Realize();
    return;
  }
  trigger_ = std::make_unique<AfterFirstFrame>([this] { Realize(); }, latest_ms);
}

// Defined here because the header only declares AfterFirstFrame, and destroying `trigger_` needs
// the complete type.
DeferredMidiDevice::~DeferredMidiDevice() = default;

void DeferredMidiDevice::Realize() {
  if (realized_) return;
  // Set before `make_` runs, so that a nested call returns at the check above and does not make a
  // second device.
  realized_ = true;
  if (trigger_) trigger_->Disarm();
  device_ = make_();
  if (!device_) device_ = std::make_unique<ClosedDevice>();
  // Order matters: a tune asked for early through clsMIDI waits here as Stop, Close, Stop, Close,
  // Open, Stop, Play.
  for (const auto& command : kept_) command(*device_);
  kept_.clear();
}

void DeferredMidiDevice::Send(std::function<void(MidiDevice&)> command) {
  if (realized_) {
    command(*device_);
  } else {
    kept_.push_back(std::move(command));
  }
}

MidiDevice& DeferredMidiDevice::Now() {
  Realize();
  return *device_;
}

void DeferredMidiDevice::Open(const std::string& path) {
  // The path is captured by copy, as the command may run long after the caller's string is gone.
  Send([path](MidiDevice& device) { device.Open(path); });
}
void DeferredMidiDevice::Close() { Send([](MidiDevice& device) { device.Close(); }); }
void DeferredMidiDevice::Play() { Send([](MidiDevice& device) { device.Play(); }); }
void DeferredMidiDevice::PlayFromStart() { Send([](MidiDevice& device) { device.PlayFromStart(); }); }
void DeferredMidiDevice::Stop() { Send([](MidiDevice& device) { device.Stop(); }); }
void DeferredMidiDevice::Pause() { Send([](MidiDevice& device) { device.Pause(); }); }
void DeferredMidiDevice::Resume() { Send([](MidiDevice& device) { device.Resume(); }); }
void DeferredMidiDevice::Seek(std::int64_t milliseconds) {
  Send([milliseconds](MidiDevice& device) { device.Seek(milliseconds); });
}
std::string DeferredMidiDevice::Mode() { return Now().Mode(); }
std::string DeferredMidiDevice::Position() { return Now().Position(); }
std::string DeferredMidiDevice::Length() { return Now().Length(); }
bool DeferredMidiDevice::ResumesAfterPause() const {
  // Even this const question may have to make the device first, hence the cast.
  return const_cast<DeferredMidiDevice*>(this)->Now().ResumesAfterPause();
}

}  // namespace pokorin
