// Which folder holds the show's files. The player works in it as its working directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace hm::shell {

struct DataFolderChoice {
  std::filesystem::path folder;
  std::string why;    // the one status line said on stderr
  std::string error;  // set when the choice cannot be used: exit 2 with this line
};

// --data DIR when given (it must exist); otherwise the working directory if it holds
// graphics.pck; otherwise the default content built with the program (defaultContent).
DataFolderChoice ChooseDataFolder(const std::optional<std::filesystem::path>& dataOption,
                                  const std::filesystem::path& workingDirectory,
                                  const std::filesystem::path& defaultContent);

}  // namespace hm::shell
