// Small signal tools for making the cue sounds: a seeded noise source, a
// resonant filter, and level and edge fixes for a finished sound.
#pragma once

#include <cstdint>
#include <vector>

namespace pokorin::sounds {

constexpr double kPi = 3.14159265358979323846;

// White noise in [-1, 1) from a fixed seed, so every build makes the same sound.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
  double Next();
  // Uniform in [0, 1).
  double Unit();

 private:
  std::uint32_t state_;
};

// A state-variable filter (trapezoidal form, stable at any cutoff below half
// the sample rate) giving low-pass and band-pass outputs of one input.
class ResonantFilter {
 public:
  struct Outputs {
    double low;
    double band;
  };
  Outputs Process(double input, double cutoff_hz, double resonance_q, double sample_rate);

 private:
  double state1_ = 0.0;
  double state2_ = 0.0;
};

// Scales the sound so its loudest sample is `peak` (0 to 1).
void NormalizePeak(std::vector<float>& samples, double peak);

// Ramps the first and last samples from and to silence, so no sound starts or
// ends with a click.
void FadeEdges(std::vector<float>& samples, int fade_in_samples, int fade_out_samples);

}  // namespace pokorin::sounds
