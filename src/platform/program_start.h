// What the system hands a starting program, where systems differ: the arguments as UTF-8,
// a console for the one-line messages, and a place for a message that ends the program.
// POSIX (platform/posix/) passes everything through; Windows (platform/windows/) reads the
// wide command line, attaches to the console of the program that started the player (the
// player is a windowed program) and, when there is none, shows ending messages in a box.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace hm::platform {

// Connects stdout and stderr to the caller's console where they are not connected yet.
void ConnectToConsole();

// Shows a sentence that ends the program (already said on stderr) where no console shows
// it: in a message box when the player was started from the desktop. Elsewhere nothing.
void ShowEndingMessage(std::string_view sentence);

// Whether the stream writes to a terminal (a console), where a line may be rewritten in place.
bool IsTerminal(std::FILE* stream);

// The command line as UTF-8, in the argc/argv form the option parser takes.
class Utf8Arguments {
 public:
  Utf8Arguments(int argc, char** argv);
  int count() const { return static_cast<int>(pointers_.size()) - 1; }
  char** values() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;  // into texts_, ending with a null pointer
};

}  // namespace hm::platform
