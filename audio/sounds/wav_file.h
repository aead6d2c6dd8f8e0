// The RIFF WAVE form of a sound: 16-bit PCM, one channel.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace pokorin::sounds {

// Samples in [-1, 1]; anything beyond is held at full scale.
std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sample_rate);

}  // namespace pokorin::sounds
