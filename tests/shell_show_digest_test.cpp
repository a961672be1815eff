// Every frame of the whole show on the default content, hashed slot by slot and compared
// with the digests in tests/data/show_digests.txt, painted on 1, 2, 3 and 8 threads. Work
// on the renderer must keep every frame byte-identical whatever the number of threads;
// this test says which slot changed first when one does.
//
// After a deliberate change of the pictures (new content, a corrected scene), write the
// file anew: HOLLOWMERE_WRITE_DIGESTS=1 ./build/hollowmere_tests --gtest_filter='*ShowDigest.*/1Threads'
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "assets/catalogue.h"
#include "engine/frame_buffers.h"
#include "engine/painting.h"
#include "shell/show_runner.h"
#include "shell/timeline.h"

namespace hm::shell {
namespace {

constexpr uint64_t FnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t FnvPrime = 0x100000001b3ull;

// FNV-1a over 64-bit words (the frame is a whole number of words); the palette bytes follow.
uint64_t HashFrame(uint64_t hash, const uint8_t* pixels, const platform::Palette& palette) {
  for (int i = 0; i < engine::FramePixels; i += 8) {
    uint64_t word;
    std::memcpy(&word, pixels + i, sizeof word);
    hash = (hash ^ word) * FnvPrime;
  }
  for (const auto& entry : palette) {
    hash = (hash ^ (uint64_t{entry.red} | uint64_t{entry.green} << 8 | uint64_t{entry.blue} << 16)) * FnvPrime;
  }
  return hash;
}

// Hashes each presented frame into the digest of its slot; frames outside every slot (the
// one past the show's end) go into the last line.
class DigestSink : public platform::Display {
 public:
  static constexpr int PastTheEnd = SlotCount;
  std::array<uint64_t, SlotCount + 1> digests;
  std::array<int, SlotCount + 1> frames{};

  DigestSink() { digests.fill(FnvOffset); }
  void Present(int32_t showTime, const uint8_t* pixels, const platform::Palette& palette) override {
    const auto call = FindSlot(showTime);
    const int group = call ? call->slot : PastTheEnd;
    digests[group] = HashFrame(digests[group], pixels, palette);
    ++frames[group];
  }
  platform::InputEvents PumpEvents() override { return {}; }

  std::string Lines() const {
    std::ostringstream text;
    for (int group = 0; group <= PastTheEnd; ++group) {
      text << "group " << group << " frames " << frames[group] << " digest " << std::hex << digests[group]
           << std::dec << "\n";
    }
    return text.str();
  }
};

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
  DigestSink sink;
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
                             << DigestSink::PastTheEnd << " = past the end)";
  }
}

INSTANTIATE_TEST_SUITE_P(PaintedOn, ShowDigest, testing::Values(1, 2, 3, 8),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Threads"; });

}  // namespace
}  // namespace hm::shell
