// hollowmere-content OUTDIR: writes the default show content into OUTDIR.
#include <cstdio>

#include "content_folder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hollowmere-content OUTDIR\n");
    return 2;
  }
  const std::string error = hm::content::PrepareContentFolder(argv[1]);
  if (!error.empty()) {
    std::fprintf(stderr, "hollowmere-content: %s\n", error.c_str());
    return 2;
  }
  return 0;
}
