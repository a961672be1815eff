// Fuzz target: the pack reader on arbitrary archive bytes, asked for an entry into a map
// buffer and into a small one.
#include <array>
#include <memory>

#include "assets/pack_archive.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hm::fuzz::QuietReports();
  const std::string archive = hm::fuzz::WriteInput("pack.pck", data, size);
  static auto large = std::make_unique<std::array<uint8_t, 4194304>>();
  static std::array<uint8_t, 64> small;
  size_t written = 0;
  hm::assets::Unpack(archive.c_str(), "scene1-map.frm", large->data(), large->size(), &written);
  hm::assets::Unpack(archive.c_str(), "a", small.data(), small.size(), &written);
  return 0;
}
