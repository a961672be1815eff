// Quoting for the Windows command line (the C runtime's splitting rules, reversed).
#include "platform/windows_command_line.h"

#include <string_view>

namespace hm::platform {
namespace {

void AppendArgument(std::string& line, std::string_view argument) {
  if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos) {
    line += argument;  // backslashes mean themselves where no quote follows
    return;
  }
  line += '"';
  size_t backslashes = 0;  // the run of backslashes just read
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Before a quote, 2n backslashes read as n and \" as a quote inside the argument.
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    line += c;
    backslashes = 0;
  }
  line.append(2 * backslashes, '\\');  // the closing quote follows them
  line += '"';
}

}  // namespace

std::string WindowsCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += ' ';
    AppendArgument(line, argument);
  }
  return line;
}

}  // namespace hm::platform
