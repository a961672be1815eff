// Fuzz target: the sky format reader, then the sky drawn from what it read.
#include "engine/camera.h"
#include "engine/passes.h"
#include "engine/text_models.h"
#include "engine/transform.h"
#include "fuzz_support.h"

namespace {
hm::engine::TMesh Mesh;
hm::engine::TTextureMap Map;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hm::fuzz::QuietReports();
  const std::string file = hm::fuzz::WriteInput("sky.obj", data, size);
  hm::engine::LoadTextModel(Mesh, file.c_str(), 2048, 1000.0f);
  hm::engine::SetCamera(0, 0, 0, -0.5f, 0.3f, 0.1f);
  hm::engine::TransformMesh(Mesh);
  hm::engine::DrawSkyMesh(Mesh, Map);
  return 0;
}
