// hollowmere-content OUTDIR: writes the default show content into OUTDIR.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "content_folder.h"
#include "content_table.h"
#include "content_writer.h"
#include "soundtrack/soundtrack.h"

namespace {

constexpr int kThreads = 2;

}  // namespace

int main(int argc, char** argv) {
  // Wrong usage exits with 2, a failed run with 1.
  if (argc != 2) {
    std::fprintf(stderr, "usage: hollowmere-content OUTDIR\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  try {
    hm::content::PrepareContentFolder(folder);
    const hm::content::ContentTable table = hm::content::AllContent();
    hm::content::WritePacks(folder, table, kThreads);
    hm::content::WriteLooseFiles(folder, table, kThreads);
    // Failure comes back here as false as well, and ends the run without a message from main. The
    // packs and loose files written before it stay in the folder.
    if (!hm::content::WriteSoundtrack(folder / "data/qenn_hollow.mp3")) return 1;
  } catch (const std::exception& error) {
    // Ends any std::exception thrown by the steps above with one line on stderr.
    std::fprintf(stderr, "hollowmere-content: %s\n", error.what());
    return 1;
  }
  return 0;
}
