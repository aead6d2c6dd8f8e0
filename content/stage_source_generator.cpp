// Run by the build: reads content/stages/stageNN.txt with the game's one
// stage reader and writes the game's seven built-in stage lists, and the
// "#!" lines of the files for the stage checker.
// Usage: stage_source_generator STAGE_DIR LISTS_CPP PROMISE_LINES_CPP
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "content/stage_store.h"
#include "content/stage_text.h"

namespace {

using pokorin::StageText;

// The stage of `dir`'s file for `stage`, or nothing after telling why not.
std::optional<StageText> ReadStageFile(const std::string& dir, int stage) {
  const std::string path = dir + "/" + pokorin::StageFileName(stage);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return std::nullopt;
  }
  pokorin::StageTextResult read = pokorin::ReadStageStream(in);
  if (read.error) {
    std::cerr << path << ": " << *read.error << "\n";
    return std::nullopt;
  }
  if (read.stages.size() != 1 || read.stages[0].number != stage) {
    std::cerr << path << ": holds something other than stage " << stage << " alone\n";
    return std::nullopt;
  }
  return std::move(read.stages[0]);
}

std::string StageLists(const std::vector<StageText>& stages) {
  std::string out =
      "// Generated from content/stages by content/stage_source_generator.cpp; do not edit.\n"
      "#include \"content/stage_store.h\"\n\nnamespace pokorin {\n\n"
      "const std::array<StageList, kStageListCount> kStageLists{{\n";
  const int stages_per_list = pokorin::kStageListLength / pokorin::kCellsPerStage;
  for (std::size_t i = 0; i < stages.size(); ++i) {
    if (i % stages_per_list == 0) out += "  StageList{{\n";
    for (const auto& row : stages[i].cells) {
      out += "   ";
      for (const std::uint8_t code : row) out += " " + std::to_string(code) + ",";
      out += "\n";
    }
    if (i % stages_per_list == stages_per_list - 1) out += "  }},\n";
  }
  return out + "}};\n\n}  // namespace pokorin\n";
}

// A C++ string literal of the bytes: printable ASCII as it is, every other
// byte as a three-digit octal escape, which no following digit can extend.
std::string Literal(const std::string& bytes) {
  std::string out = "\"";
  char escape[5];
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '"' && byte != '\\') {
      out += c;
    } else {
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      out += escape;
    }
  }
  return out + "\"";
}

std::string PromiseLines(const std::vector<StageText>& stages) {
  std::string out =
      "// Generated from content/stages by content/stage_source_generator.cpp; do not edit.\n"
      "#include \"content/stage_promise_lines.h\"\n\nnamespace pokorin {\n\n"
      "std::vector<PromiseLine> BuiltInPromiseLines(int stage) {\n  switch (stage) {\n";
  for (const StageText& stage : stages) {
    if (stage.promise_lines.empty()) continue;
    out += "    case " + std::to_string(stage.number) + ":\n      return {\n";
    for (const pokorin::PromiseLine& line : stage.promise_lines) {
      out += "          {" + Literal(line.text) + ", " + std::to_string(line.line) + "},\n";
    }
    out += "      };\n";
  }
  return out + "  }\n  return {};\n}\n\n}  // namespace pokorin\n";
}

// Writes only a changed text, so that editing one stage rebuilds no more
// than it must.
bool WriteIfChanged(const std::string& path, const std::string& text) {
  std::ifstream old(path, std::ios::binary);
  std::ostringstream old_text;
  if (old) old_text << old.rdbuf();
  if (old && old_text.str() == text) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (out.flush()) return true;
  std::cerr << path << ": cannot be written\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: stage_source_generator STAGE_DIR LISTS_CPP PROMISE_LINES_CPP\n";
    return 2;
  }
  std::vector<StageText> stages;
  for (int stage = 1; stage <= pokorin::kStageCount; ++stage) {
    std::optional<StageText> read = ReadStageFile(argv[1], stage);
    if (!read) return 1;
    stages.push_back(std::move(*read));
  }
  return WriteIfChanged(argv[2], StageLists(stages)) && WriteIfChanged(argv[3], PromiseLines(stages)) ? 0 : 1;
}
