// The command line a Windows program is started with, from its arguments: Windows hands a
// program one string, which its C runtime (and CommandLineToArgvW) splits back by fixed
// rules. Free of Windows calls, so it builds and is tested on every system.
#pragma once

#include <string>
#include <vector>

namespace hm::platform {

// The arguments (UTF-8) joined by spaces; one with a space, a tab, a quote or nothing in it
// goes in quotes, a quote inside is written \", and backslashes are doubled where a quote
// follows them (the closing one included). The first argument, the program's name, gets the
// same treatment, which is right for any name without a quote (no file name has one).
std::string WindowsCommandLine(const std::vector<std::string>& arguments);

}  // namespace hm::platform
