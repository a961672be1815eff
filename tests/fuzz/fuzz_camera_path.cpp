// Fuzz target: the camera path reader, then the path sampled across a slot and beyond.
#include "fuzz_support.h"
#include "paths/camera_path.h"

namespace {
hm::paths::TCameraPath Path;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hm::fuzz::QuietReports();
  const std::string file = hm::fuzz::WriteInput("path.camera", data, size);
  hm::paths::LoadCameraPath(file.c_str(), Path);
  for (const int32_t t : {-5, 0, 1, 999, 21784, 43569, 43570, 1 << 30}) hm::paths::SampleCameraPath(Path, t, 43570);
  return 0;
}
