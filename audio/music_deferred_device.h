// A sequencer made only once the window is on the screen: making FluidSynth's
// (its synthesizer, the soundfont and the audio driver) costs tens of
// milliseconds that the first frame need not wait for. Commands given before
// then are kept and handed over in order, so the music starts a moment after
// the window shows, and always before anything a press makes heard or seen.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "audio/midi_device.h"

namespace pokorin {

class AfterFirstFrame;

class DeferredMidiDevice final : public MidiDevice {
 public:
  using Maker = std::function<std::unique_ptr<MidiDevice>()>;

  // Makes the real device with `make` (a null result counts as a device that
  // cannot open anything) at the first of: the first window frame, the first
  // mouse press or key press, a question put to the device, or `latest_ms`
  // after creation.
  explicit DeferredMidiDevice(Maker make, int latest_ms = 1000);
  ~DeferredMidiDevice() override;

  // Makes the real device now, if not yet made.
  void Realize();
  bool Realized() const { return realized_; }

  void Open(const std::string& path) override;
  void Close() override;
  void Play() override;
  void PlayFromStart() override;
  void Stop() override;
  void Pause() override;
  void Resume() override;
  void Seek(std::int64_t milliseconds) override;
  std::string Mode() override;
  std::string Position() override;
  std::string Length() override;
  bool ResumesAfterPause() const override;

 private:
  void Send(std::function<void(MidiDevice&)> command);
  MidiDevice& Now();

  Maker make_;
  bool realized_ = false;
  std::unique_ptr<AfterFirstFrame> trigger_;
  std::unique_ptr<MidiDevice> device_;
  std::vector<std::function<void(MidiDevice&)>> kept_;
};

}  // namespace pokorin
