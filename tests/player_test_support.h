// Test helpers for running the player as a whole program: a scratch path of the test's own,
// one run with its exit status and what it wrote on stdout and stderr, and a file's bytes.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "scratch.h"

namespace hm::test_player {

namespace fs = std::filesystem;

struct RunResult {
  int exitCode;
  std::string errors;  // what the player wrote on stderr
  std::string output;  // what the player wrote on stdout
};

// A scratch path of this test's own, in a folder of this process's (scratch.h) that goes when
// the test program ends; the test makes and removes what it names. A parameterised test's
// "/" becomes "-".
inline fs::path ScratchPath(const std::string& suffix) {
  static const test_files::TempFolder folder("player");
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(test->test_suite_name()) + "-" + test->name() + "-" + suffix;
  std::replace(name.begin(), name.end(), '/', '-');
  return folder.Path() / name;
}

// Runs the player with the arguments (through the shell, so they may be quoted), after the
// environment prefix (an `env ...` command) if one is given, and through the build's
// launcher (a cross build's emulator) if it has one.
inline RunResult RunPlayer(const std::string& arguments, const std::string& environment = "") {
  const fs::path errorFile = ScratchPath("stderr");
  const fs::path outputFile = ScratchPath("stdout");
  const std::string command = environment + " " HOLLOWMERE_PLAYER_LAUNCHER " '" HOLLOWMERE_PLAYER "' " + arguments +
                              " >'" + outputFile.string() + "' 2>'" + errorFile.string() + "'";
  const int status = std::system(command.c_str());
  const auto takeText = [](const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    fs::remove(file);
    return text.str();
  };
  const std::string errors = takeText(errorFile);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, errors, takeText(outputFile)};
}

inline std::vector<char> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace hm::test_player
