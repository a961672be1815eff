// Every frame of the whole show on the default content, hashed slot by slot and compared
// with the digests in tests/data/show_digests.txt, painted on 1, 2, 3 and 8 threads. Work
// on the renderer must keep every frame byte-identical whatever the number of threads;
// this test says which slot changed first when one does.
//
// After a deliberate change of the pictures (new content, a corrected scene), write the
// file anew: HOLLOWMERE_WRITE_DIGESTS=1 ./build/hollowmere_tests --gtest_filter='*ShowDigest.*/1Threads'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/catalogue.h"
#include "engine/painting.h"
#include "shell/show_digest.h"
#include "shell/show_runner.h"

namespace hm::shell {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ShowDigest : public testing::TestWithParam<int> {};

TEST_P(ShowDigest, EveryFrameOfTheShowIsUnchanged) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the whole show is checked in the ordinary build";
#endif
  const int threads = GetParam();
  const std::filesystem::path expectedFile = std::filesystem::path(HOLLOWMERE_TEST_DATA) / "show_digests.txt";
  const auto startFolder = std::filesystem::current_path();
  std::filesystem::current_path(HOLLOWMERE_CONTENT_DIR);
  engine::SetPaintingThreads(threads);
  SlotDigests sink;
  RunOffline(sink, {});
  engine::SetPaintingThreads(1);
  std::filesystem::current_path(startFolder);
  assets::ClearCatalogueBuffers();

  const std::string actual = sink.Lines();
  if (threads == 1 && std::getenv("HOLLOWMERE_WRITE_DIGESTS") != nullptr) std::ofstream(expectedFile) << actual;
  std::istringstream expectedLines(ReadFile(expectedFile)), actualLines(actual);
  std::string expected, got;
  while (std::getline(actualLines, got)) {
    std::getline(expectedLines, expected);
    ASSERT_EQ(got, expected) << "the first group of frames that changed (slots in playing order, "
                             << SlotDigests::PastTheEnd << " = past the end)";
  }
}

INSTANTIATE_TEST_SUITE_P(PaintedOn, ShowDigest, testing::Values(1, 2, 3, 8),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Threads"; });

}  // namespace
}  // namespace hm::shell
