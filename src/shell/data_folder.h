// Which folder holds the show's files. The player works in it as its working directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hm::shell {

struct DataFolderChoice {
  std::filesystem::path folder;
  std::string why;    // the one status line said on stderr
  std::string error;  // set when the choice cannot be used: exit 2 with this line
};

// Where the default content may lie, relative to the program's folder, in the order looked at:
// <program folder>/content (a build tree or an unpacked release), then
// <program folder>/../share/hollowmere/content (an installed tree, the program in bin/).
std::vector<std::filesystem::path> DefaultContentFolders(const std::filesystem::path& programFolder);

// --data DIR when given (it must exist); otherwise the working directory if it holds
// graphics.pck; otherwise the first of defaultContents that is a folder.
DataFolderChoice ChooseDataFolder(const std::optional<std::filesystem::path>& dataOption,
                                  const std::filesystem::path& workingDirectory,
                                  const std::vector<std::filesystem::path>& defaultContents);

// The whole rule as the programs use it: chooses the folder for dataOption among the working
// directory and the default content beside programFolder, says which on stderr and makes
// it the working directory. Returns an empty text, or the one line to exit with.
std::string EnterDataFolder(const std::optional<std::filesystem::path>& dataOption,
                            const std::filesystem::path& programFolder);

}  // namespace hm::shell
