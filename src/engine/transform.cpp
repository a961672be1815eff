// The transform pass: world-space corners into camera space with the current camera.
#include "engine/transform.h"
#include "common/extended.h"

#include "engine/camera.h"

namespace hm::engine {

namespace {

// One row of the rotation applied to the corner's offset from the camera, the three terms
// added left to right in extended precision.
float RotatedComponent(const std::array<float, 4>& row, common::Extended dx, common::Extended dy, common::Extended dz) {
  return static_cast<float>(dx * row[0] + dy * row[1] + dz * row[2]);
}

}  // namespace

void TransformMesh(const TMesh& mesh) {
  BuildViewMatrix();
  const common::Extended posX = EngineCamera.PosX;
  const common::Extended posY = EngineCamera.PosY;
  const common::Extended posZ = EngineCamera.PosZ;
  const int count = UsedFaceCount(mesh.Count);
  for (int i = 0; i < count; ++i) {
    if (!FaceIsSelected(i)) continue;  // keeps whatever the store held at this index
    for (int k = 0; k < 3; ++k) {
      const TMeshVertex& from = mesh.Faces[i].Corner[k];
      const common::Extended dx = from.X - posX;
      const common::Extended dy = from.Y - posY;
      const common::Extended dz = from.Z - posZ;
      TMeshVertex& to = TransformedMesh.Faces[i].Corner[k];
      to.X = RotatedComponent(ViewMatrix[0], dx, dy, dz);
      to.Y = RotatedComponent(ViewMatrix[1], dx, dy, dz);
      to.Z = RotatedComponent(ViewMatrix[2], dx, dy, dz);
    }
  }
  TransformedMesh.Count = mesh.Count;
}

}  // namespace hm::engine
