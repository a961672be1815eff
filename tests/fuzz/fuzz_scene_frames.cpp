// Fuzz target: one frame of any scene, at any moment of its slot, with every mesh of the
// show, every camera path and the start of the glow table taken from the input: garbage
// counts, NaN, infinite and huge coordinates, wild texture coordinates and paths.
#include <algorithm>

#include "engine/mesh.h"
#include "fuzz_support.h"
#include "scenes/scenes.h"
#include "scenes/show_assets.h"

namespace {

using hm::engine::TMesh;
using namespace hm::scenes;

TMesh* const Meshes[] = {&SkyMesh,      &Scene1Mesh,  &Scene2Mesh,  &Scene2AddMesh, &Scene2AddNormals,
                         &Scene4Mesh,   &Scene4AddMesh, &Scene7Mesh1, &Scene7Mesh2, &Scene7Mesh3,
                         &Scene8Mesh,   &Scene8AddMesh, &Scene9Mesh,  &SceneAMesh1, &SceneAMesh2,
                         &SceneBMesh,   &SceneBGliderMesh, &SceneBOccluderMesh};
hm::paths::TCameraPath* const Paths[] = {&Scene2Path, &Scene4Path, &Scene7Path, &Scene8Path, &SceneBPath};
void (*const Frames[])(int32_t) = {Scene0Frame, Scene1Frame, Scene4Frame, Scene2Frame, Scene7Frame,
                                   Scene8Frame, SceneAFrame, Scene9Frame, SceneBFrame, SceneCFrame};
constexpr int32_t SlotLength = 43570;  // ms; scenes 0 and 1 use the first half
constexpr int MaxFuzzedFaces = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hm::fuzz::QuietReports();
  hm::fuzz::InputReader input(data, size);
  const uint8_t scene = input.Take<uint8_t>() % 10;
  const int32_t t = static_cast<int32_t>(input.Take<uint32_t>() % (scene < 2 ? SlotLength / 2 : SlotLength));

  hm::paths::TCameraPath path{};
  path.Count = input.Take<int32_t>();
  input.TakeInto(path.Keys, 4 * sizeof path.Keys[0]);
  for (hm::paths::TCameraPath* target : Paths) *target = path;

  input.TakeInto(GlowTable.data(), 16 * sizeof GlowTable[0]);

  static TMesh mesh;
  mesh.Count = input.Take<int32_t>();
  const size_t bytes = input.TakeInto(mesh.Faces, MaxFuzzedFaces * sizeof mesh.Faces[0]);
  std::fill(reinterpret_cast<uint8_t*>(mesh.Faces) + bytes,
            reinterpret_cast<uint8_t*>(mesh.Faces + MaxFuzzedFaces), 0);
  for (TMesh* target : Meshes) {
    target->Count = mesh.Count;
    std::copy(mesh.Faces, mesh.Faces + MaxFuzzedFaces, target->Faces);
  }
  Frames[scene](t);
  return 0;
}
