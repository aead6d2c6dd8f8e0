// Runs a program of the build as a shell would, for the command-line tests.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pokorin::tools::testing {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when killed by a signal
  std::string out;
  std::string err;
};

inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One folder for the whole test program, made on first use.
inline std::filesystem::path TempDir() {
  static const std::filesystem::path dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "pokorin-tools-test-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return std::filesystem::path(made ? made : pattern);
  }();
  return dir;
}

// `command` runs under /bin/sh, so it may redirect its standard input.
inline ProgramRun RunProgram(const std::string& command) {
  const std::filesystem::path err = TempDir() / "stderr.txt";
  ProgramRun run;
  FILE* pipe = popen((command + " 2>" + err.string()).c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  std::size_t read = 0;
  while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), read);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadAll(err);
  return run;
}

}  // namespace pokorin::tools::testing
