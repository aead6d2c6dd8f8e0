/*
 * Builds short mono effects sample by sample in floating point and picks one by name, or wraps it
 * as WAV bytes. Each generator sizes its buffer from a length in seconds, derives time from the
 * sample index, and writes or sums its tones there. Peak scaling and edge fades come last, so the
 * levels inside a generator matter only relative to one another. Phases, filters and noise sources
 * are local to a call, and the noise starts from fixed constants.
 */
#include "audio/sounds/cue_sounds.h"

#include <algorithm>
#include <cmath>

#include "audio/sounds/signal_tools.h"
#include "audio/sounds/wav_file.h"

namespace pokorin::sounds {
namespace {

// Held as a double so that Seconds() divides in floating point; with the int constant, each time
// below one second would come out as 0.
constexpr double kRate = kCueSampleRate;

int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }

double Seconds(int sample) { return sample / kRate; }

// Rises from 0 to 1 over `seconds`, smoothly.
double SmoothStep(double t, double seconds) {
  // Both ends are clamped because the cosine would turn back down past `seconds`. Callers rely on
  // the lower clamp too: Fanfare passes negative times until its release begins.
  if (t <= 0.0) return 0.0;
  if (t >= seconds) return 1.0;
  return 0.5 - 0.5 * std::cos(kPi * t / seconds);
}

// Scales first and fades afterwards, over 88 samples at the start and 529 at the end, so that the
// sound begins and stops without a click.
void Finish(std::vector<float>& sound, double peak) {
  NormalizePeak(sound, peak);
  FadeEdges(sound, Samples(0.002), Samples(0.012));
}

// A C major chord built up from its notes, each one a brassy tone whose upper
// harmonics fade faster than its body; the top G rings on with vibrato.
std::vector<float> Fanfare() {
  struct Voice {
    double start;
    double frequency;
    double sustain;
  };
  constexpr Voice kVoices[] = {
      {0.00, 783.99, 0.35}, {0.08, 1046.50, 0.35}, {0.16, 1318.51, 0.40}, {0.24, 1567.98, 0.60}};
  constexpr double kLength = 1.0;
  constexpr double kReleaseAt = 0.82;

  std::vector<float> sound(Samples(kLength), 0.0f);
  for (const Voice& voice : kVoices) {
    // Counted in cycles, not radians, and accumulated per sample, so the vibrato can bend the
    // frequency without a jump in the waveform.
    double phase = 0.0;
    for (int i = Samples(voice.start); i < static_cast<int>(sound.size()); ++i) {
      const double t = Seconds(i) - voice.start;
      const double vibrato = 1.0 + 0.005 * SmoothStep(t, 0.3) * std::sin(2.0 * kPi * 5.5 * t);
      phase += voice.frequency * vibrato / kRate;
      const double decay = voice.sustain + (1.0 - voice.sustain) * std::exp(-t / 0.09);
      // Uses the buffer's time rather than the voice's own `t`, so all the voices fade together
      // from 0.82 s to 1.0 s whenever they started.
      const double release = 1.0 - SmoothStep(Seconds(i) - kReleaseAt, kLength - kReleaseAt);
      const double level = SmoothStep(t, 0.006) * decay * release;
      double tone = 0.0;
      for (int n = 1; n <= 7; ++n) {
        // The fundamental has exponent 0 and stays at 1, while harmonic 7 has 3.6: once `decay`
        // has sunk to 0.35 it is down to about 0.02.
        const double brightness = std::pow(decay, 0.6 * (n - 1));
        tone += brightness / std::pow(n, 1.2) * std::sin(2.0 * kPi * n * phase);
      }
      sound[i] += static_cast<float>(0.25 * level * tone);
    }
  }
  Finish(sound, 0.80);
  return sound;
}

// Noise through a band that sweeps up and back down, loudest in the middle,
// like something rushing past.
std::vector<float> Whoosh() {
  constexpr double kLength = 0.75;
  Noise noise(0x5EED0002u);
  ResonantFilter band;
  ResonantFilter body;
  std::vector<float> sound(Samples(kLength));
  for (int i = 0; i < static_cast<int>(sound.size()); ++i) {
    const double u = Seconds(i) / kLength;
    const double sweep = std::pow(std::sin(kPi * u), 1.5);
    // Runs from 250 Hz at both ends to 250 * 12 = 3000 Hz halfway through.
    const double cutoff = 250.0 * std::pow(12.0, sweep);
    // Drawn once per sample and fed to both filters, so the band and the low body are shaped from
    // the same noise.
    const double input = noise.Next();
    const double high = band.Process(input, cutoff, 1.3, kRate).band;
    const double low = body.Process(input, 0.5 * cutoff, 0.7, kRate).low;
    // The power 0.7 moves the loudest point ahead of the sweep's top: u^0.7 is 0.5 at u = 0.37,
    // about 0.28 s in, while the cutoff peaks at 0.375 s.
    const double swell = std::pow(std::sin(kPi * std::pow(u, 0.7)), 2.0);
    sound[i] = static_cast<float>(swell * (high + 0.5 * low));
  }
  Finish(sound, 0.70);
  return sound;
}

// Something brittle breaking: a quick dull thump, then a scatter of
// crackles over a bed of darkening noise, driven a little into saturation
// for grit.
std::vector<float> Crunch() {
  constexpr double kLength = 0.40;
  Noise noise(0x5EED0003u);
  Noise grain_noise(0x5EED0033u);
  ResonantFilter bed_filter;
  ResonantFilter grain_filter;
  std::vector<float> sound(Samples(kLength));

  // Crackle grains: short bursts at irregular gaps that widen as it settles.
  std::vector<float> crackle(sound.size(), 0.0f);
  // The fixed 0.004 s keeps the loop advancing even when Unit() gives 0. With a draw of 0.5 at
  // 0.15 s the step is 0.004 + 0.020 * 0.5 * 0.7 = 0.011 s.
  for (double at = 0.002; at < 0.30; at += 0.004 + 0.020 * grain_noise.Unit() * (at / 0.30 + 0.2)) {
    const double strength = (0.5 + 0.5 * grain_noise.Unit()) * std::exp(-at / 0.12);
    const int begin = Samples(at);
    const int length = Samples(0.002 + 0.004 * grain_noise.Unit());
    for (int j = 0; j < length && begin + j < static_cast<int>(crackle.size()); ++j) {
      crackle[begin + j] += static_cast<float>(strength * grain_noise.Next() *
                                               std::exp(-static_cast<double>(j) / (0.3 * length)));
    }
  }

  double thump_phase = 0.0;
  for (int i = 0; i < static_cast<int>(sound.size()); ++i) {
    const double t = Seconds(i);
    const double cutoff = 800.0 + 6000.0 * std::exp(-t / 0.06);
    const double bed = bed_filter.Process(noise.Next(), cutoff, 0.8, kRate).low *
                       std::exp(-t / 0.10) * SmoothStep(t, 0.001);
    // Subtracting the low-passed part leaves the crackle above roughly 1200 Hz. The filter has to
    // run on silent samples too, so that its state follows the signal.
    const double grains = crackle[i] - grain_filter.Process(crackle[i], 1200.0, 0.7, kRate).low;
    thump_phase += (50.0 + 120.0 * std::exp(-t / 0.03)) / kRate;
    const double thump = std::sin(2.0 * kPi * thump_phase) * std::exp(-t / 0.035);
    const double mix = 0.8 * bed + 1.4 * grains + 0.5 * thump;
    // Dividing by tanh(1.8) maps a mix of 1 back to 1, while quiet parts are raised by about 1.9.
    sound[i] = static_cast<float>(std::tanh(1.8 * mix) / std::tanh(1.8));
  }
  Finish(sound, 0.80);
  return sound;
}

// Two bell strikes a fifth apart; each bell is a handful of inharmonic
// partials, the higher ones dying away first.
std::vector<float> Chime() {
  struct Partial {
    double ratio;
    double level;
    double decay;
  };
  constexpr Partial kPartials[] = {
      {1.00, 1.00, 0.90}, {2.00, 0.30, 0.50}, {2.76, 0.28, 0.35}, {5.40, 0.12, 0.18}, {8.93, 0.05, 0.09}};
  struct Strike {
    double start;
    double frequency;
    double level;
  };
  constexpr Strike kStrikes[] = {{0.00, 880.00, 0.8}, {0.11, 1318.51, 1.0}};
  constexpr double kLength = 1.40;

  std::vector<float> sound(Samples(kLength), 0.0f);
  for (const Strike& strike : kStrikes) {
    for (const Partial& partial : kPartials) {
      const double frequency = strike.frequency * partial.ratio;
      for (int i = Samples(strike.start); i < static_cast<int>(sound.size()); ++i) {
        // The pitch is fixed, so the phase can come straight from `t`; counting from the strike
        // makes each partial start near sin(0).
        const double t = Seconds(i) - strike.start;
        const double level = strike.level * partial.level * SmoothStep(t, 0.0015) *
                             std::exp(-t / partial.decay);
        sound[i] += static_cast<float>(level * std::sin(2.0 * kPi * frequency * t));
      }
    }
  }
  NormalizePeak(sound, 0.75);
  // Longer than the fade in Finish(): the slowest partial of the second strike is still at about
  // 0.24 of its level when the buffer ends.
  FadeEdges(sound, Samples(0.002), Samples(0.06));
  return sound;
}

// A spring: the pitch leaps up and wobbles ever less as the twang dies away.
std::vector<float> Boing() {
  constexpr double kLength = 0.60;
  std::vector<float> sound(Samples(kLength));
  double phase = 0.0;
  for (int i = 0; i < static_cast<int>(sound.size()); ++i) {
    const double t = Seconds(i);
    const double rise = std::pow(2.0, 1.3 * (1.0 - std::exp(-t / 0.03)));
    const double wobble = 1.0 + 0.18 * std::exp(-t / 0.18) * std::sin(2.0 * kPi * 13.0 * t);
    phase += 160.0 * rise * wobble / kRate;
    const double tone = std::sin(2.0 * kPi * phase) + 0.35 * std::sin(4.0 * kPi * phase) +
                        0.15 * std::sin(6.0 * kPi * phase);
    sound[i] = static_cast<float>(SmoothStep(t, 0.004) * std::exp(-t / 0.2) * tone);
  }
  Finish(sound, 0.80);
  return sound;
}

}  // namespace

// An unknown name gives no samples instead of an error. A cue added to kCueNames needs its branch
// here as well, or its file is written without sound.
std::vector<float> SynthesizeCue(std::string_view name) {
  if (name == "se1") return Fanfare();
  if (name == "se2") return Whoosh();
  if (name == "se3") return Crunch();
  if (name == "se4") return Chime();
  if (name == "se5") return Boing();
  return {};
}

std::vector<std::uint8_t> CueWavFile(std::string_view name) {
  return EncodeWav(SynthesizeCue(name), kCueSampleRate);
}

}  // namespace pokorin::sounds
