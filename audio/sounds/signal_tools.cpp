/*
 * Generates and filters sound one sample at a time, with noise and filter state carried between
 * calls so samples must be made in order, and scales and fades finished buffers in place.
 */
#include "audio/sounds/signal_tools.h"

#include <algorithm>
#include <cmath>

namespace pokorin::sounds {

double Noise::Next() { return 2.0 * Unit() - 1.0; }

// The state is never zero: the constructor replaces a zero seed, and xorshift cannot reach zero
// from any other value.
double Noise::Unit() {
  // xorshift32: small, fast and the same on every machine.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 4294967296.0;
}

ResonantFilter::Outputs ResonantFilter::Process(double input, double cutoff_hz, double resonance_q,
                                                double sample_rate) {
  // The cap at 0.45 of the sample rate keeps tan finite, as it blows up at one half.
  const double g = std::tan(kPi * std::min(cutoff_hz, 0.45 * sample_rate) / sample_rate);
  const double k = 1.0 / resonance_q;
  const double a1 = 1.0 / (1.0 + g * (g + k));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = input - state2_;
  const double v1 = a1 * state1_ + a2 * v3;
  const double v2 = state2_ + a2 * state1_ + a3 * v3;
  state1_ = 2.0 * v1 - state1_;
  state2_ = 2.0 * v2 - state2_;
  return {v2, v1};
}

void NormalizePeak(std::vector<float>& samples, double peak) {
  float loudest = 0.0f;
  for (float sample : samples) loudest = std::max(loudest, std::abs(sample));
  // Silence has no peak to divide by.
  if (loudest <= 0.0f) return;
  const double scale = peak / loudest;
  for (float& sample : samples) sample = static_cast<float>(sample * scale);
}

void FadeEdges(std::vector<float>& samples, int fade_in_samples, int fade_out_samples) {
  const int count = static_cast<int>(samples.size());
  // A fade of 4 samples gives gains of 0, 0.25, 0.5 and 0.75.
  for (int i = 0; i < std::min(fade_in_samples, count); ++i) {
    samples[i] *= static_cast<float>(i) / static_cast<float>(fade_in_samples);
  }
  for (int i = 0; i < std::min(fade_out_samples, count); ++i) {
    samples[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade_out_samples);
  }
}

}  // namespace pokorin::sounds
