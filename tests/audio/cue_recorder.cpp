// Hears the game's cues through a sound server and says when each sounded.
//
//   cue_recorder tones DIR
//     writes se1.wav .. se5.wav into DIR: short tones, each of its own pitch,
//     so that a recording tells which cue it hears
//   cue_recorder record STOP_FILE ONSETS_FILE
//     records the server's default source (a null sink's monitor) until
//     STOP_FILE exists, and writes one line "<microseconds> <Hz>" for each
//     tone that starts after a silence, on the monotonic clock the game's cue
//     log uses; ONSETS_FILE.ready appears once sound comes in
//   cue_recorder match CUE_LOG ONSETS_FILE TOLERANCE_MS
//     pairs each cue the game asked for with the first tone of its pitch heard
//     after it; prints every delay, and fails when a cue was not heard within
//     TOLERANCE_MS of its ask
#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "audio/sounds/wav_file.h"

namespace pokorin {
namespace {

constexpr int kRate = 48000;
constexpr int kToneMs = 150;
constexpr int kChunkFrames = kRate / 100;
// A tone starts where the level first passes this after at least the gap of
// silence; its pitch comes from the zero crossings of the window after it.
constexpr int kLevel = 2000;
constexpr int kGapFrames = kRate * 60 / 1000;
constexpr int kPitchWindowFrames = kRate * 40 / 1000;
constexpr double kPitchTolerance = 0.08;

struct Tone {
  const char* cue;
  double hz;
};
constexpr std::array<Tone, 5> kTones = {{{"se1", 400}, {"se2", 700}, {"se3", 1000}, {"se4", 1300}, {"se5", 1600}}};

std::int64_t NowMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int WriteTones(const std::string& folder) {
  for (const Tone& tone : kTones) {
    std::vector<float> samples(kRate * kToneMs / 1000);
    const double fade = kRate * 0.005;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const double edge = std::min({1.0, i / fade, (samples.size() - 1 - i) / fade});
      samples[i] = static_cast<float>(0.5 * edge * std::sin(2 * std::numbers::pi * tone.hz * i / kRate));
    }
    const auto bytes = sounds::EncodeWav(samples, kRate);
    std::ofstream out(folder + "/" + tone.cue + ".wav", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return 1;
  }
  return 0;
}

// Finds tone onsets in the stream of samples as it comes, by sample number.
class OnsetFinder {
 public:
  struct Onset {
    std::int64_t frame;
    double hz;
  };

  void Feed(const std::vector<std::int16_t>& chunk) {
    for (const std::int16_t value : chunk) Sample(value);
  }
  const std::vector<Onset>& onsets() const { return onsets_; }

 private:
  void Sample(std::int16_t value) {
    if (pitch_frames_ > 0) {
      if ((value >= 0) != (previous_ >= 0)) crossings_.push_back(kPitchWindowFrames - pitch_frames_);
      previous_ = value;
      if (--pitch_frames_ == 0) onsets_.push_back({onset_frame_, Pitch()});
    }
    ++frame_;
    if (std::abs(value) < kLevel) {
      ++quiet_frames_;
      return;
    }
    if (quiet_frames_ >= kGapFrames && pitch_frames_ == 0) {
      onset_frame_ = frame_ - 1;
      pitch_frames_ = kPitchWindowFrames;
      crossings_.clear();
      previous_ = value;
    }
    quiet_frames_ = 0;
  }

  // From the times between zero crossings near their median, which a dropout
  // in the stream's first moments does not shift as a count of crossings would.
  double Pitch() {
    if (crossings_.size() < 3) return 0;
    std::vector<int> gaps;
    for (std::size_t i = 1; i < crossings_.size(); ++i) gaps.push_back(crossings_[i] - crossings_[i - 1]);
    std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
    const double median = gaps[gaps.size() / 2];
    double sum = 0;
    int count = 0;
    for (const int gap : gaps) {
      if (gap < 0.7 * median || gap > 1.3 * median) continue;
      sum += gap;
      ++count;
    }
    return kRate / (2.0 * sum / count);
  }

  std::vector<Onset> onsets_;
  std::int64_t frame_ = 0;
  std::int64_t quiet_frames_ = kGapFrames;
  int pitch_frames_ = 0;
  std::vector<int> crossings_;
  std::int16_t previous_ = 0;
  std::int64_t onset_frame_ = 0;
};

int Record(const std::string& stop_file, const std::string& onsets_file) {
  const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 1};
  // Small fragments: each chunk comes moments after it was played.
  const pa_buffer_attr attributes{static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1),
                                  static_cast<std::uint32_t>(-1), static_cast<std::uint32_t>(-1),
                                  kChunkFrames * 2};
  int error = 0;
  pa_simple* stream = pa_simple_new(nullptr, "cue_recorder", PA_STREAM_RECORD, nullptr, "cues heard", &spec,
                                    nullptr, &attributes, &error);
  if (stream == nullptr) {
    std::fprintf(stderr, "cue_recorder: no recording: %s\n", pa_strerror(error));
    return 1;
  }
  OnsetFinder finder;
  std::vector<std::int16_t> chunk(kChunkFrames);
  // The sink plays its samples at a steady rate on the system clock, and each
  // chunk reaches us some time after its last sample was played: never
  // sooner, later when the server sends in bursts (as it does at first). The
  // chunk that came soonest after its samples sets when sample 0 was played.
  std::int64_t frames = 0;
  std::int64_t first_sample_at = std::numeric_limits<std::int64_t>::max();
  while (!std::filesystem::exists(stop_file)) {
    if (pa_simple_read(stream, chunk.data(), chunk.size() * sizeof(std::int16_t), &error) < 0) {
      std::fprintf(stderr, "cue_recorder: recording broke off: %s\n", pa_strerror(error));
      return 1;
    }
    frames += kChunkFrames;
    first_sample_at = std::min(first_sample_at, NowMicroseconds() - frames * 1000000 / kRate);
    if (frames == kChunkFrames) {
      // The test starts the game only once sound is coming in.
      std::ofstream(onsets_file + ".ready").put('\n');
    }
    finder.Feed(chunk);
  }
  pa_simple_free(stream);
  std::ofstream out(onsets_file);
  for (const auto& onset : finder.onsets()) {
    out << first_sample_at + onset.frame * 1000000 / kRate << ' ' << static_cast<int>(onset.hz) << '\n';
  }
  return out ? 0 : 1;
}

struct Heard {
  std::int64_t at;
  double hz;
  bool taken = false;
};

std::optional<double> PitchOf(const std::string& cue) {
  for (const Tone& tone : kTones) {
    if (cue == tone.cue) return tone.hz;
  }
  return std::nullopt;
}

int Match(const std::string& cue_log, const std::string& onsets_file, double tolerance_ms) {
  std::vector<Heard> heard;
  std::ifstream onsets(onsets_file);
  for (Heard h; onsets >> h.at >> h.hz;) heard.push_back(h);
  std::ifstream asks(cue_log);
  int asked = 0;
  int late = 0;
  std::int64_t at = 0;
  for (std::string cue; asks >> at >> cue; ++asked) {
    const auto pitch = PitchOf(cue);
    // An onset heard slightly before the ask is clock jitter, not a cue
    // played early; anything earlier belongs to another ask.
    const auto found = std::find_if(heard.begin(), heard.end(), [&](const Heard& h) {
      return !h.taken && pitch && h.at >= at - 20000 && std::abs(h.hz - *pitch) <= *pitch * kPitchTolerance;
    });
    if (found == heard.end()) {
      std::printf("%s asked at %lld: never heard\n", cue.c_str(), static_cast<long long>(at));
      ++late;
      continue;
    }
    found->taken = true;
    const double delay_ms = (found->at - at) / 1000.0;
    std::printf("%s asked at %lld: heard %+.0f ms later\n", cue.c_str(), static_cast<long long>(at), delay_ms);
    if (delay_ms > tolerance_ms) ++late;
  }
  if (asked == 0) {
    std::printf("no cue was asked for\n");
    return 1;
  }
  return late == 0 ? 0 : 1;
}

}  // namespace
}  // namespace pokorin

int main(int argc, char* argv[]) {
  using namespace pokorin;
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "tones" && argc == 3) return WriteTones(argv[2]);
  if (command == "record" && argc == 4) return Record(argv[2], argv[3]);
  if (command == "match" && argc == 5) return Match(argv[2], argv[3], std::atof(argv[4]));
  std::fprintf(stderr,
               "usage: %s tones DIR\n       %s record STOP_FILE ONSETS_FILE\n"
               "       %s match CUE_LOG ONSETS_FILE TOLERANCE_MS\n",
               argv[0], argv[0], argv[0]);
  return 2;
}
