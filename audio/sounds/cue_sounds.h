// The five cue sounds, synthesized: se1 a bright fanfare for a key in the
// door, se2 a whoosh for the circle transition, se3 a crunch for blocks that
// destroy each other, se4 a chime for a hint, se5 a boing for a switch.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pokorin::sounds {

constexpr int kCueSampleRate = 44100;
constexpr std::array<std::string_view, 5> kCueNames{"se1", "se2", "se3", "se4", "se5"};

// Mono samples in [-1, 1] at kCueSampleRate; empty for an unknown name.
std::vector<float> SynthesizeCue(std::string_view name);

// The cue as the bytes of its WAV file.
std::vector<std::uint8_t> CueWavFile(std::string_view name);

}  // namespace pokorin::sounds
