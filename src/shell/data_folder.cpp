// The data-folder rule.
#include "shell/data_folder.h"

#include "common/diagnostics.h"

namespace hm::shell {

namespace fs = std::filesystem;

namespace {

// "A", "A or B", "A, B or C": the folders looked at, for the line that says none was found.
std::string ListOfFolders(const std::vector<fs::path>& folders) {
  std::string list;
  for (size_t i = 0; i < folders.size(); ++i) {
    // The separator is put in front of a folder: " or " before the last, ", " before the others. A
    // single folder gets none.
    if (i > 0) list += i + 1 == folders.size() ? " or " : ", ";
    list += folders[i].string();
  }
  return list;
}

}  // namespace

std::vector<fs::path> DefaultContentFolders(const fs::path& programFolder) {
  // lexically_normal works on the text alone: /opt/x/bin/../share becomes /opt/x/share without a
  // look at the disk, so the folders need not exist yet.
  return {(programFolder / "content").lexically_normal(),
          (programFolder / ".." / "share" / "hollowmere" / "content").lexically_normal()};
}

DataFolderChoice ChooseDataFolder(const std::optional<fs::path>& dataOption, const fs::path& workingDirectory,
                                  const std::vector<fs::path>& defaultContents) {
  // With an error code the checks below do not throw on a file system error; a folder that cannot
  // be looked at counts as not found.
  std::error_code error;
  if (dataOption) {
    // A wrong --data ends the choice with an error instead of falling back to another folder.
    if (!fs::is_directory(*dataOption, error)) {
      return {{}, {}, "--data " + dataOption->string() + ": no such folder"};
    }
    return {*dataOption, "show data from " + dataOption->string() + " (--data)", {}};
  }
  if (fs::exists(workingDirectory / "graphics.pck", error)) {
    return {workingDirectory, "show data from the working directory " + workingDirectory.string(), {}};
  }
  for (const fs::path& defaultContent : defaultContents) {
    if (fs::is_directory(defaultContent, error)) {
      return {defaultContent, "show data from the default content " + defaultContent.string(), {}};
    }
  }
  // Finding nothing is not an error: the error text stays empty and the caller goes on in the
  // working directory.
  return {workingDirectory,
          "no show data found (no graphics.pck here, no default content at " + ListOfFolders(defaultContents) +
              "); playing from the working directory " + workingDirectory.string(),
          {}};
}

std::string EnterDataFolder(const std::optional<fs::path>& dataOption, const fs::path& programFolder) {
  // The choice is made before the working directory changes, since that directory is one of the
  // candidates and a relative --data is resolved against it.
  const DataFolderChoice data =
      ChooseDataFolder(dataOption, fs::current_path(), DefaultContentFolders(programFolder));
  if (!data.error.empty()) return data.error;
  common::Say(data.why);
  std::error_code error;
  // Changes the directory for the whole process. A folder that passed the check can still refuse
  // entry, for example for lack of permission, so the failure is reported here too.
  fs::current_path(data.folder, error);
  if (error) return data.folder.string() + ": cannot be entered (" + error.message() + ")";
  return {};
}

}  // namespace hm::shell
