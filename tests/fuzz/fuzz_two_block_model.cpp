// Fuzz target: the two-block reader, then the object drawn environment-mapped through the
// normals it read.
#include "engine/camera.h"
#include "engine/passes.h"
#include "engine/text_models.h"
#include "engine/transform.h"
#include "fuzz_support.h"

namespace {
hm::engine::TMesh Positions, Normals;
hm::engine::TTextureMap Map;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hm::fuzz::QuietReports();
  const std::string file = hm::fuzz::WriteInput("model.obj", data, size);
  hm::engine::LoadObjModel(Positions, Normals, file.c_str());
  hm::engine::ClearDepthBuffer();
  hm::engine::SetCamera(0, 0, -300, 0, 0, 0);
  hm::engine::TransformMesh(Positions);
  hm::engine::DrawMeshEnvMapped(Normals, Map);
  return 0;
}
