// The preset table cut down to the presets a tune can select: what stays is
// renumbered to still point at its own zones, and a table that does not read
// well is refused (the soundfont is then loaded whole).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "audio/soundfont_subset.h"

namespace pokorin {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& bytes, int value) {
  bytes.push_back(value & 0xFF);
  bytes.push_back((value >> 8) & 0xFF);
}

void Put32(Bytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back((value >> shift) & 0xFF);
}

void Chunk(Bytes& out, const char* tag, const Bytes& data) {
  out.insert(out.end(), tag, tag + 4);
  Put32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

struct Preset {
  int program;
  int bank;
  std::vector<std::vector<int>> zones;  // each zone's generator amounts
};

// A preset table of `presets`, each zone with its generators (operator 41,
// the instrument, with the amount given) and one modulator; the instrument
// part is a stand-in that is only carried over.
Bytes PresetTable(const std::vector<Preset>& presets) {
  Bytes phdr, pbag, pmod, pgen;
  int bags = 0, gens = 0, mods = 0;
  for (const Preset& preset : presets) {
    const std::string name = "preset " + std::to_string(preset.program);
    Bytes record(20, 0);
    std::memcpy(record.data(), name.data(), name.size());
    phdr.insert(phdr.end(), record.begin(), record.end());
    Put16(phdr, preset.program);
    Put16(phdr, preset.bank);
    Put16(phdr, bags);
    Put32(phdr, 0);
    Put32(phdr, 0);
    Put32(phdr, 0);
    for (const auto& zone : preset.zones) {
      Put16(pbag, gens);
      Put16(pbag, mods);
      ++bags;
      for (int amount : zone) {
        Put16(pgen, 41);
        Put16(pgen, amount);
        ++gens;
      }
      for (int i = 0; i < 5; ++i) Put16(pmod, preset.program + i);
      ++mods;
    }
  }
  phdr.insert(phdr.end(), {'E', 'O', 'P'});
  phdr.resize(phdr.size() + 17, 0);
  Put16(phdr, 0);
  Put16(phdr, 0);
  Put16(phdr, bags);
  phdr.resize(phdr.size() + 12, 0);
  Put16(pbag, gens);
  Put16(pbag, mods);
  pmod.resize(pmod.size() + 10, 0);
  pgen.resize(pgen.size() + 4, 0);

  Bytes table = {'p', 'd', 't', 'a'};
  Chunk(table, "phdr", phdr);
  Chunk(table, "pbag", pbag);
  Chunk(table, "pmod", pmod);
  Chunk(table, "pgen", pgen);
  for (const char* tag : {"inst", "ibag", "imod", "igen", "shdr"}) Chunk(table, tag, {1, 2, 3, 4});
  return table;
}

ProgramSet Programs(std::initializer_list<int> programs) {
  ProgramSet set;
  for (int program : programs) set.set(program);
  return set;
}

const std::vector<Preset> kPresets = {
    {0, 0, {{7}, {8, 9}}},
    {5, 0, {{10, 11, 12}}},
    {0, 128, {{13}}},
    {33, 0, {{14}, {15}}},
    {5, 8, {{16}}},
};

TEST(SoundFontSubsetTest, KeepsThePresetsOfTheProgramsInEveryBankWithTheirOwnZones) {
  struct Case {
    const char* name;
    ProgramSet programs;
    std::vector<Preset> kept;
  };
  const Case cases[] = {
      {"program 5, in banks 0 and 8", Programs({5}), {kPresets[1], kPresets[4]}},
      {"program 0, the piano and the drum kit", Programs({0}), {kPresets[0], kPresets[2]}},
      {"programs 0 and 33", Programs({0, 33}), {kPresets[0], kPresets[2], kPresets[3]}},
      {"every program", ProgramSet().set(), kPresets},
      {"a program no preset has", Programs({90}), {}},
  };
  for (const Case& c : cases) {
    const auto subset = PresetTableSubset(PresetTable(kPresets), c.programs);
    ASSERT_TRUE(subset) << c.name;
    EXPECT_EQ(*subset, PresetTable(c.kept)) << c.name;
  }
}

TEST(SoundFontSubsetTest, RefusesATableThatDoesNotReadWell) {
  const Bytes good = PresetTable(kPresets);
  Bytes cut(good.begin(), good.end() - 3);
  Bytes renamed = good;
  renamed[4 + 8 + 38 * 6 + 3] = 'X';  // "pbag" no more
  Bytes bags_past_the_end = good;
  bags_past_the_end[4 + 8 + 38 * 5 + 24] = 200;  // the closing preset's first zone
  const struct {
    const char* name;
    Bytes table;
  } cases[] = {
      {"nothing", {}},
      {"another list", Bytes{'I', 'N', 'F', 'O'}},
      {"cut short", cut},
      {"a sub-chunk of another name", renamed},
      {"zones past the end", bags_past_the_end},
  };
  for (const auto& c : cases) EXPECT_FALSE(PresetTableSubset(c.table, ProgramSet().set())) << c.name;
}

}  // namespace
}  // namespace pokorin
