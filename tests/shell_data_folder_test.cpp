// The data-folder rule: --data, then a working directory with graphics.pck, then the default
// content beside the program, then the installed one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loader_test_support.h"
#include "shell/data_folder.h"

namespace hm::shell {
namespace {

namespace fs = std::filesystem;
using test_files::TempFolder;

// Checks how the content folder is picked, first the list of default places worked out from the
// program's folder, then the choice among places that really exist on disk. The fixture below
// builds a small tree in a temporary folder, and each test makes just the places it needs before
// calling Choose. The trailing slash in the first case matters: parent_path of "/opt/hm/bin/"
// strips just the slash and would not reach /opt/hm.
TEST(DataFolder, DefaultContentBesideTheProgramThenInItsShareFolder) {
  EXPECT_EQ(DefaultContentFolders("/opt/hm/bin/"),
            (std::vector<fs::path>{"/opt/hm/bin/content", "/opt/hm/share/hollowmere/content"}));
  EXPECT_EQ(DefaultContentFolders("/usr/bin"),
            (std::vector<fs::path>{"/usr/bin/content", "/usr/share/hollowmere/content"}));
}

// A working directory and a program folder in bin/, each holding only what a case makes.
class DataFolderChoiceTest : public ::testing::Test {
 protected:
  void Make(const std::string& folder) const { fs::create_directories(root.Path() / folder); }
  // Write also creates the work folder. The contents are no real archive, so the choice must rest
  // on the file being there.
  void MakeGraphicsInWorkingDirectory() const { root.Write("work/graphics.pck", "pack"); }
  DataFolderChoice Choose(const std::optional<fs::path>& dataOption = std::nullopt) const {
    return ChooseDataFolder(dataOption, root.Path() / "work", DefaultContentFolders(root.Path() / "bin"));
  }
  // Normalised so that a path with ".." compares equal to the plain one.
  fs::path At(const std::string& folder) const { return (root.Path() / folder).lexically_normal(); }

  TempFolder root{"data-folder"};
};

TEST_F(DataFolderChoiceTest, TheFirstPlaceThatHoldsContentWinsAndTheLineSaysWhy) {
  struct Case {
    const char* name;
    std::vector<const char*> folders;  // made under the root before choosing
    bool graphicsInWorkingDirectory;
    const char* chosen;
    const char* why;
  };
  // The first two cases make the same folders and differ only in graphics.pck, so that file alone
  // decides between them.
  const std::vector<Case> cases = {
      {"working directory first", {"work", "bin/content", "share/hollowmere/content"}, true, "work",
       "show data from the working directory "},
      {"beside the program before installed", {"work", "bin/content", "share/hollowmere/content"}, false,
       "bin/content", "show data from the default content "},
      {"installed", {"work", "share/hollowmere/content"}, false, "share/hollowmere/content",
       "show data from the default content "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This removes the root itself too; Make creates it again with the subfolders, so nothing
    // carries over between cases.
    fs::remove_all(root.Path());
    for (const char* folder : c.folders) Make(folder);
    if (c.graphicsInWorkingDirectory) MakeGraphicsInWorkingDirectory();
    const DataFolderChoice choice = Choose();
    EXPECT_EQ(choice.folder.lexically_normal(), At(c.chosen));
    EXPECT_EQ(choice.why, c.why + choice.folder.string());
    EXPECT_EQ(choice.error, "");
  }
}

TEST_F(DataFolderChoiceTest, NoContentAnywherePlaysTheWorkingDirectoryAndNamesEveryPlaceLookedAt) {
  Make("work");
  const DataFolderChoice choice = Choose();
  // Finding no content is not an error: the working directory is used and the reason goes into
  // why.
  EXPECT_EQ(choice.folder, root.Path() / "work");
  EXPECT_NE(choice.why.find("no default content at " + At("bin/content").string() + " or " +
                            At("share/hollowmere/content").string()),
            std::string::npos)
      << choice.why;
  EXPECT_EQ(choice.error, "");
}

TEST_F(DataFolderChoiceTest, DataOptionOverridesEverythingAndMustExist) {
  Make("bin/content");
  MakeGraphicsInWorkingDirectory();
  Make("given");
  // Both other places hold content here, yet the empty given folder wins, so existing is all it
  // needs.
  EXPECT_EQ(Choose(root.Path() / "given").folder, root.Path() / "given");
  const DataFolderChoice missing = Choose(root.Path() / "absent");
  // A missing --data folder gives an error rather than falling back to the other places.
  EXPECT_EQ(missing.error, "--data " + (root.Path() / "absent").string() + ": no such folder");
}

}  // namespace
}  // namespace hm::shell
