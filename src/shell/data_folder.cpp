// The data-folder rule.
#include "shell/data_folder.h"

namespace hm::shell {

namespace fs = std::filesystem;

DataFolderChoice ChooseDataFolder(const std::optional<fs::path>& dataOption, const fs::path& workingDirectory,
                                  const fs::path& defaultContent) {
  std::error_code error;
  if (dataOption) {
    if (!fs::is_directory(*dataOption, error)) {
      return {{}, {}, "--data " + dataOption->string() + ": no such folder"};
    }
    return {*dataOption, "show data from " + dataOption->string() + " (--data)", {}};
  }
  if (fs::exists(workingDirectory / "graphics.pck", error)) {
    return {workingDirectory, "show data from the working directory " + workingDirectory.string(), {}};
  }
  if (fs::is_directory(defaultContent, error)) {
    return {defaultContent, "show data from the default content " + defaultContent.string(), {}};
  }
  return {workingDirectory,
          "no show data found (no graphics.pck here, no default content at " + defaultContent.string() +
              "); playing from the working directory " + workingDirectory.string(),
          {}};
}

}  // namespace hm::shell
