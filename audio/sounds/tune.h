// The background music: an original one-minute loop in G major at 128 beats
// a minute, 32 bars of 4/4 in the form A A' B A'', for flute, nylon guitar,
// strings, fingered bass, glockenspiel and drums. Its last bar turns back to
// the dominant so the replay from the start resolves it.
#pragma once

#include <cstdint>
#include <vector>

namespace pokorin::sounds {

constexpr int kTuneTicksPerQuarter = 480;
constexpr int kTuneBars = 32;
constexpr std::int32_t kTuneMicrosecondsPerQuarter = 468750;  // 128 beats a minute
constexpr std::int64_t kTuneBarTicks = 4 * kTuneTicksPerQuarter;
constexpr std::int64_t kTuneEndTick = kTuneBars * kTuneBarTicks;

// The tune as the bytes of its Standard MIDI File (format 1).
std::vector<std::uint8_t> TuneMidiFile();

}  // namespace pokorin::sounds
