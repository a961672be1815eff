// POSIX programs start with their caller's terminal and UTF-8 (or byte) arguments: nothing
// to do.
#include "platform/program_start.h"

namespace hm::platform {

void ConnectToConsole() {}

void ShowEndingMessage(std::string_view) {}

Utf8Arguments::Utf8Arguments(int argc, char** argv) : pointers_(argv, argv + argc) { pointers_.push_back(nullptr); }

}  // namespace hm::platform
