// POSIX programs start with their caller's terminal and UTF-8 (or byte) arguments: nothing to
// do; a terminal is what isatty says.
#include "platform/program_start.h"

#include <unistd.h>

namespace hm::platform {

void ConnectToConsole() {}

void ShowEndingMessage(std::string_view) {}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

Utf8Arguments::Utf8Arguments(int argc, char** argv) : pointers_(argv, argv + argc) { pointers_.push_back(nullptr); }

}  // namespace hm::platform
