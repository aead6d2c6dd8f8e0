// The built program asked for its version and its help, with no display:
// both are answered on standard output with status 0; every other argument
// is ignored, so the program goes on to open its window.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

namespace pokorin {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game with `arguments` and no display of any kind in its
// environment.
Outcome RunGame(const std::vector<std::string>& arguments) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    const std::string name = variable.substr(0, variable.find('='));
    if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM") {
      environment.push_back(variable);
    }
  }
  std::vector<std::string> words = {POKORIN_EXE};
  words.insert(words.end(), arguments.begin(), arguments.end());

  const auto folder = std::filesystem::path(::testing::TempDir()) / ("command_line_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const auto out_path = folder / "out";
  const auto err_path = folder / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  Outcome outcome;
  pid_t child = 0;
  const int spawned = posix_spawn(&child, POKORIN_EXE, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return outcome;
  int status = 0;
  waitpid(child, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  outcome.out = ReadText(out_path);
  outcome.err = ReadText(err_path);
  std::filesystem::remove_all(folder);
  return outcome;
}

const std::string kVersionLine = "pokorin " POKORIN_VERSION "\n";
const std::string kUsageLine = "Usage: pokorin [--help] [--version] [--verbose]\n";

TEST(CommandLine, VersionAndHelpAreAnsweredWithStatusZero) {
  const struct {
    std::vector<std::string> arguments;
    std::string first_line;
  } cases[] = {
      {{"--version"}, kVersionLine},
      {{"--help"}, kUsageLine},
      {{"-h"}, kUsageLine},
      // Arguments the game does not know are passed over.
      {{"--fullscreen", "--version"}, kVersionLine},
      {{"12", "--help"}, kUsageLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const Outcome outcome = RunGame(c.arguments);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.substr(0, outcome.out.find('\n') + 1), c.first_line);
    EXPECT_EQ(outcome.err, "");
  }
}

TEST(CommandLine, HelpNamesEveryKey) {
  const std::string help = RunGame({"--help"}).out;
  for (const char* key : {"Arrow keys", "Backspace, Z", "Space", "Tab", "Escape"}) {
    EXPECT_NE(help.find(key), std::string::npos) << key;
  }
}

TEST(CommandLine, OtherArgumentsAreIgnoredAndTheWindowIsOpened) {
  // With no display the start-up ends at once, in one line, without a
  // signal: the arguments were not taken for a request.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--stage", "5"}, std::vector<std::string>{"-v"}}) {
    const Outcome outcome = RunGame(arguments);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("no display"), std::string::npos) << outcome.err;
  }
}

}  // namespace
}  // namespace pokorin
