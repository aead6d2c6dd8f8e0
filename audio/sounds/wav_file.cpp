/*
 * Writes a 44-byte RIFF header, then each sample as a 16-bit integer.
 */
#include "audio/sounds/wav_file.h"

#include <algorithm>
#include <cmath>

namespace pokorin::sounds {
namespace {

// Puts the lowest byte first whatever the machine's own order: 0x1234 in 2 bytes becomes 34 12.
void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back((value >> (8 * i)) & 0xFF);
}

// The array of 5 takes a four-letter literal with its closing null, which is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(std::span<const float> samples, int sample_rate) {
  constexpr int kChannels = 1;
  constexpr int kBytesPerSample = 2;
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);

  std::vector<std::uint8_t> out;
  out.reserve(44 + data_bytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
  // chunk's header, then the samples.
  PutLittleEndian(out, 36 + data_bytes, 4);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, kChannels, 2);
  PutLittleEndian(out, static_cast<std::uint32_t>(sample_rate), 4);
  PutLittleEndian(out, static_cast<std::uint32_t>(sample_rate * kChannels * kBytesPerSample), 4);
  PutLittleEndian(out, kChannels * kBytesPerSample, 2);
  PutLittleEndian(out, 8 * kBytesPerSample, 2);
  PutTag(out, "data");
  PutLittleEndian(out, data_bytes, 4);
  for (float sample : samples) {
    // Scaling by 32767 keeps 1.0 within 16 bits, where 32768 would not fit.
    const double scaled = std::clamp(static_cast<double>(sample), -1.0, 1.0) * 32767.0;
    const auto value = static_cast<std::int16_t>(std::lround(scaled));
    PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
  }
  return out;
}

}  // namespace pokorin::sounds
