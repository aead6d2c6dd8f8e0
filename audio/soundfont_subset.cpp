/*
 * Loads a soundfont with its preset table cut down to the programs asked for, without writing a
 * file. LoadSoundFontSubset builds the smaller table in memory, registers it under a made-up name
 * and has the synthesizer load that name. The callbacks then serve the original's bytes and the
 * new table as one continuous file. AddSoundFontSubsetLoader has to be called on the synthesizer
 * first, or nothing can open the made-up name. A soundfont that cannot be cut down is loaded
 * whole.
 */
#include "audio/soundfont_subset.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace pokorin {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Lowest byte first: 2C 01 00 00 reads as 300. The top byte is cast because shifting it into the
// sign bit of an int would go wrong.
std::uint32_t Little32(const std::uint8_t* at) {
  return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}
std::uint16_t Little16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }
void PutLittle16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = value & 0xFF;
  bytes[at + 1] = value >> 8;
}
void AppendLittle32(Bytes& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back((value >> shift) & 0xFF);
}
void AppendTag(Bytes& bytes, const char* tag) { bytes.insert(bytes.end(), tag, tag + 4); }

struct SubChunk {
  std::size_t offset = 0;  // of its data, in the list
  std::size_t size = 0;
};

// The preset table's sub-chunks, in the order the format gives them.
constexpr const char* kTableTags[] = {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"};
constexpr std::size_t kPresetBytes = 38;
constexpr std::size_t kBagBytes = 4;
constexpr std::size_t kModBytes = 10;
constexpr std::size_t kGenBytes = 4;

// Notes where the data of each sub-chunk lies, stepping over an 8-byte header (tag and size) and
// the padding byte after an odd size. A phdr of 76 bytes that starts at 4 has its data at 12, and
// the next header is expected at 88.
std::optional<std::map<std::string, SubChunk>> TableChunks(const Bytes& pdta) {
  if (pdta.size() < 4 || std::memcmp(pdta.data(), "pdta", 4) != 0) return std::nullopt;
  std::map<std::string, SubChunk> chunks;
  std::size_t at = 4;
  for (const char* tag : kTableTags) {
    if (pdta.size() - at < 8 || std::memcmp(pdta.data() + at, tag, 4) != 0) return std::nullopt;
    const std::size_t size = Little32(pdta.data() + at + 4);
    if (pdta.size() - at - 8 < size) return std::nullopt;
    chunks[tag] = {at + 8, size};
    at += 8 + size + (size & 1);
  }
  return chunks;
}

void AppendChunk(Bytes& out, const char* tag, const Bytes& data) {
  AppendTag(out, tag);
  AppendLittle32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
}

}  // namespace

// Copies the wanted presets with their zones (bags), generators and modulators, and renumbers the
// indices that link these four tables. The instrument and sample tables are copied whole, so the
// instrument numbers inside the copied generators still hold.
std::optional<Bytes> PresetTableSubset(const Bytes& pdta, const ProgramSet& programs) {
  const auto chunks = TableChunks(pdta);
  if (!chunks) return std::nullopt;
  const SubChunk phdr = chunks->at("phdr"), pbag = chunks->at("pbag"), pmod = chunks->at("pmod"),
                 pgen = chunks->at("pgen");
  if (phdr.size % kPresetBytes != 0 || phdr.size < kPresetBytes || pbag.size % kBagBytes != 0 ||
      pmod.size % kModBytes != 0 || pgen.size % kGenBytes != 0) {
    return std::nullopt;
  }
  const std::size_t presets = phdr.size / kPresetBytes - 1;  // the last one closes the table
  const std::size_t bags = pbag.size / kBagBytes - 1;
  const std::uint8_t* preset = pdta.data() + phdr.offset;
  const std::uint8_t* bag = pdta.data() + pbag.offset;

  Bytes new_phdr, new_pbag, new_pmod, new_pgen;
  // Writes a bag record with the present ends of the new generator and modulator tables: 12 bytes
  // of generators and 10 of modulators give 3 and 1. A record marks where its own zone starts and
  // so where the previous one ends, which is why it must be written before the zone's data is
  // appended.
  const auto close_bag = [&] {
    new_pbag.resize(new_pbag.size() + kBagBytes);
    PutLittle16(new_pbag, new_pbag.size() - 4, static_cast<std::uint16_t>(new_pgen.size() / kGenBytes));
    PutLittle16(new_pbag, new_pbag.size() - 2, static_cast<std::uint16_t>(new_pmod.size() / kModBytes));
  };
  // Runs one past the last real preset, so that the closing record is copied too and its index
  // points at the closing bag.
  for (std::size_t p = 0; p <= presets; ++p) {
    const std::uint8_t* record = preset + p * kPresetBytes;
    const bool last = p == presets;
    // The program number at offset 20 decides, not the bank at 22: a wanted program is kept in
    // every bank, and a percussion kit stays only if its own number is in the set. The mask keeps
    // the number within 0 to 127.
    if (!last && !programs.test(Little16(record + 20) & 0x7F)) continue;
    new_phdr.insert(new_phdr.end(), record, record + kPresetBytes);
    // The preset's first bag is the number of bags written so far: after one kept preset with two
    // zones, the next one starts at bag 2.
    PutLittle16(new_phdr, new_phdr.size() - kPresetBytes + 24, static_cast<std::uint16_t>(new_pbag.size() / kBagBytes));
    if (last) break;
    const std::size_t first_bag = Little16(record + 24);
    // A preset's zones end where the next record of the original table begins, whether or not that
    // next preset is kept.
    const std::size_t end_bag = Little16(record + kPresetBytes + 24);
    if (first_bag > end_bag || end_bag > bags) return std::nullopt;
    for (std::size_t b = first_bag; b < end_bag; ++b) {
      const std::size_t gen_from = Little16(bag + b * kBagBytes), gen_to = Little16(bag + (b + 1) * kBagBytes);
      const std::size_t mod_from = Little16(bag + b * kBagBytes + 2), mod_to = Little16(bag + (b + 1) * kBagBytes + 2);
      if (gen_from > gen_to || gen_to * kGenBytes > pgen.size || mod_from > mod_to || mod_to * kModBytes > pmod.size) {
        return std::nullopt;
      }
      close_bag();
      const auto* gens = pdta.data() + pgen.offset;
      const auto* mods = pdta.data() + pmod.offset;
      new_pgen.insert(new_pgen.end(), gens + gen_from * kGenBytes, gens + gen_to * kGenBytes);
      new_pmod.insert(new_pmod.end(), mods + mod_from * kModBytes, mods + mod_to * kModBytes);
    }
  }
  // Each table ends with a closing record.
  close_bag();
  new_pmod.resize(new_pmod.size() + kModBytes, 0);
  new_pgen.resize(new_pgen.size() + kGenBytes, 0);

  Bytes out;
  AppendTag(out, "pdta");
  AppendChunk(out, "phdr", new_phdr);
  AppendChunk(out, "pbag", new_pbag);
  AppendChunk(out, "pmod", new_pmod);
  AppendChunk(out, "pgen", new_pgen);
  for (const char* tag : {"inst", "ibag", "imod", "igen", "shdr"}) {
    const SubChunk chunk = chunks->at(tag);
    AppendChunk(out, tag, Bytes(pdta.begin() + static_cast<long>(chunk.offset),
                               pdta.begin() + static_cast<long>(chunk.offset + chunk.size)));
  }
  return out;
}

namespace {

// The file the synthesizer is handed: the soundfont's own bytes up to its
// preset table, then the smaller table. The synthesizer opens it again by
// name whenever it loads an instrument's samples.
struct SubsetFile {
  std::string path;
  std::uint64_t table_offset = 0;  // where the original's preset table list began
  Bytes head;                      // the first 12 bytes, with the new size
  Bytes table;                     // the "LIST" header and the new table
  std::uint64_t Size() const { return table_offset + table.size(); }
};

// One opening of a subset by the synthesizer, with a stream and position of its own. The shared
// pointer keeps the subset alive even if its entry in the map is replaced meanwhile.
struct OpenSubset {
  std::shared_ptr<const SubsetFile> file;
  std::ifstream in;
  std::uint64_t position = 0;
};

std::mutex subsets_mutex;
// Subsets by their made-up names. Entries stay, since the synthesizer may open a name again for
// samples, and the map itself is never destroyed, so it remains usable while the program exits.
// Hold `subsets_mutex` while using it.
std::map<std::string, std::shared_ptr<const SubsetFile>>& Subsets() {
  static auto* subsets = new std::map<std::string, std::shared_ptr<const SubsetFile>>();
  return *subsets;
}

// An unknown name gives null, which tells the synthesizer that this loader cannot open it and lets
// it try its next one. Ordinary soundfont paths take that way.
void* OpenCallback(const char* name) {
  std::shared_ptr<const SubsetFile> file;
  {
    const std::lock_guard lock(subsets_mutex);
    const auto found = Subsets().find(name);
    if (found == Subsets().end()) return nullptr;
    file = found->second;
  }
  auto* open = new OpenSubset{file, std::ifstream(file->path, std::ios::binary), 0};
  if (!open->in) {
    delete open;
    return nullptr;
  }
  return open;
}

// Fills the buffer piece by piece from the new head, the original file and the new table. With the
// table at 1000, a read of 20 bytes at 990 takes 10 from the file and 10 from the table. A read
// that would pass the end fails before copying anything.
int ReadCallback(void* buffer, fluid_long_long_t count, void* handle) {
  auto& open = *static_cast<OpenSubset*>(handle);
  const SubsetFile& file = *open.file;
  if (count < 0 || open.position + static_cast<std::uint64_t>(count) > file.Size()) return FLUID_FAILED;
  auto* out = static_cast<char*>(buffer);
  std::uint64_t left = static_cast<std::uint64_t>(count);
  while (left > 0) {
    std::uint64_t taken = 0;
    if (open.position < file.head.size()) {
      taken = std::min<std::uint64_t>(left, file.head.size() - open.position);
      std::memcpy(out, file.head.data() + open.position, taken);
    } else if (open.position < file.table_offset) {
      taken = std::min<std::uint64_t>(left, file.table_offset - open.position);
      // Sought each time, because SeekCallback and the reads served from memory move `position`
      // without moving the stream.
      open.in.seekg(static_cast<std::streamoff>(open.position));
      open.in.read(out, static_cast<std::streamsize>(taken));
      if (open.in.gcount() != static_cast<std::streamsize>(taken)) return FLUID_FAILED;
    } else {
      taken = left;
      std::memcpy(out, file.table.data() + (open.position - file.table_offset), taken);
    }
    out += taken;
    left -= taken;
    open.position += taken;
  }
  return FLUID_OK;
}

int SeekCallback(void* handle, fluid_long_long_t offset, int origin) {
  auto& open = *static_cast<OpenSubset*>(handle);
  const auto size = static_cast<fluid_long_long_t>(open.file->Size());
  // An origin that is neither the start nor the current position counts from the end, so offset 0
  // then gives the size. That is a valid position, though no byte can be read there.
  const fluid_long_long_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(open.position) : size;
  const fluid_long_long_t target = base + offset;
  if (target < 0 || target > size) return FLUID_FAILED;
  open.position = static_cast<std::uint64_t>(target);
  return FLUID_OK;
}

fluid_long_long_t TellCallback(void* handle) {
  return static_cast<fluid_long_long_t>(static_cast<OpenSubset*>(handle)->position);
}

int CloseCallback(void* handle) {
  delete static_cast<OpenSubset*>(handle);
  return FLUID_OK;
}

// A top-level list: `offset` is where its "LIST" tag stands, and `size` counts the type tag and
// the contents but not the 8 bytes before them.
struct ListChunk {
  std::uint64_t offset = 0;
  std::uint32_t size = 0;
  std::string type;
};

// The soundfont's three lists in file order, when it is laid out as usual.
std::optional<std::vector<ListChunk>> TopLists(std::ifstream& in, std::uint64_t file_size) {
  std::uint8_t head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "sfbk", 4) != 0) {
    return std::nullopt;
  }
  std::vector<ListChunk> lists;
  for (std::uint64_t at = 12; at + 12 <= file_size && lists.size() < 3;) {
    std::uint8_t list[12];
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(reinterpret_cast<char*>(list), 12) || std::memcmp(list, "LIST", 4) != 0) return std::nullopt;
    const std::uint32_t size = Little32(list + 4);
    lists.push_back({at, size, std::string(reinterpret_cast<const char*>(list + 8), 4)});
    // A list at 12 with size 101 puts the next one at 122: 8 bytes of header, 101 of data and one
    // of padding. Bytes after the third list are ignored, and so do not appear in the subset.
    at += 8 + static_cast<std::uint64_t>(size) + (size & 1);
  }
  if (lists.size() != 3 || lists[0].type != "INFO" || lists[1].type != "sdta" || lists[2].type != "pdta") {
    return std::nullopt;
  }
  if (lists[2].offset + 8 + lists[2].size > file_size) return std::nullopt;
  return lists;
}

std::shared_ptr<const SubsetFile> MakeSubsetFile(const std::string& path, const ProgramSet& programs) {
  // Opened at its end, so that the position tells the file's size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return nullptr;
  const auto file_size = static_cast<std::uint64_t>(in.tellg());
  in.seekg(0);
  const auto lists = TopLists(in, file_size);
  if (!lists) return nullptr;
  const ListChunk& table_list = (*lists)[2];
  Bytes pdta(table_list.size);
  // Skips the tag and the size but not the type, since PresetTableSubset expects its input to
  // start with "pdta".
  in.seekg(static_cast<std::streamoff>(table_list.offset + 8));
  if (!in.read(reinterpret_cast<char*>(pdta.data()), static_cast<std::streamsize>(pdta.size()))) return nullptr;
  const auto subset = PresetTableSubset(pdta, programs);
  if (!subset) return nullptr;

  auto file = std::make_shared<SubsetFile>();
  file->path = path;
  file->table_offset = table_list.offset;
  AppendTag(file->table, "LIST");
  AppendLittle32(file->table, static_cast<std::uint32_t>(subset->size()));
  file->table.insert(file->table.end(), subset->begin(), subset->end());
  AppendTag(file->head, "RIFF");
  // Comes after the table is complete, because Size() counts it. The RIFF size leaves out its own
  // first 8 bytes: a table of 208 bytes at offset 1000 makes a file of 1208 and a size of 1200.
  AppendLittle32(file->head, static_cast<std::uint32_t>(file->Size() - 8));
  AppendTag(file->head, "sfbk");
  return file;
}

}  // namespace

// Takes FluidSynth's default loader and replaces just its file access, so soundfonts are parsed as
// usual. The synthesizer owns the loader once it is added.
void AddSoundFontSubsetLoader(fluid_synth_t* synth, fluid_settings_t* settings) {
  fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
  fluid_sfloader_set_callbacks(loader, OpenCallback, ReadCallback, SeekCallback, TellCallback, CloseCallback);
  fluid_synth_add_sfloader(synth, loader);
}

int LoadSoundFontSubset(fluid_synth_t* synth, const std::string& path, const ProgramSet& programs) {
  const auto file = MakeSubsetFile(path, programs);
  // Without a subset the whole soundfont is loaded under its real path; the music then costs more
  // memory but sounds the same.
  if (!file) return fluid_synth_sfload(synth, path.c_str(), 1);
  // A name of its own for each subset: the synthesizer knows a soundfont and
  // its samples by the name it was loaded from.
  const std::string name = path + "#programs=" + programs.to_string();
  {
    // The entry must be in the map before the load below, which looks it up through OpenCallback.
    // The lock must be released by then, as OpenCallback takes the same mutex and would wait
    // forever.
    const std::lock_guard lock(subsets_mutex);
    Subsets()[name] = file;
  }
  return fluid_synth_sfload(synth, name.c_str(), 1);
}

}  // namespace pokorin
