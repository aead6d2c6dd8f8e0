// A soundfont loaded with only the presets a tune can select. FluidSynth
// keeps every preset's zones and generators in memory (5.5 MiB for the
// 136 presets of a small General MIDI bank) though a tune uses a handful;
// the synthesizer is handed the same file with the other presets left out of
// its preset table, everything else (instruments, samples) as it is, so each
// note sounds exactly as it does with the whole bank.
#pragma once

#include <fluidsynth.h>

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pokorin {

using ProgramSet = std::bitset<128>;

// The preset table part of a soundfont (its "pdta" list) with only the
// presets whose program number is in `programs`, in every bank: the presets a
// tune that selects those programs can reach, its banks and the
// synthesizer's fallbacks (the same program in bank 0, program 0)
// included. Empty when `pdta` is no well-formed preset table.
std::optional<std::vector<std::uint8_t>> PresetTableSubset(const std::vector<std::uint8_t>& pdta,
                                                            const ProgramSet& programs);

// Lets `synth` load the subsets below; once per synthesizer, which owns what
// this gives it.
void AddSoundFontSubsetLoader(fluid_synth_t* synth, fluid_settings_t* settings);

// Loads the soundfont at `path` into `synth` with only the presets above; a
// file of another layout than the usual one (INFO, sample data, preset
// table, in that order) is loaded whole. The synthesizer's soundfont id, or
// -1 when it cannot be loaded.
int LoadSoundFontSubset(fluid_synth_t* synth, const std::string& path, const ProgramSet& programs);

}  // namespace pokorin
