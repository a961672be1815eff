// The transform pass: world-space corners into camera space with the current camera.
#include "engine/transform.h"
#include "common/extended.h"

#include "common/extended_estimate.h"
#include "engine/camera.h"

namespace hm::engine {

namespace {

// One row of the rotation applied to the corner's offset from the camera, the offset and
// the three terms added left to right in extended precision. The exact form reaches the
// row, the corner and the camera where they are stored, so trying the estimate stores
// nothing for it.
float RotatedComponent(const std::array<float, 4>& row, const TMeshVertex& corner) {
  return common::ExtendedToSingle(
      [&row, &corner] {
        const common::Extended dx = static_cast<common::Extended>(corner.X) - EngineCamera.PosX;
        const common::Extended dy = static_cast<common::Extended>(corner.Y) - EngineCamera.PosY;
        const common::Extended dz = static_cast<common::Extended>(corner.Z) - EngineCamera.PosZ;
        return dx * row[0] + dy * row[1] + dz * row[2];
      },
      [&] {
        const double px = (static_cast<double>(corner.X) - EngineCamera.PosX) * row[0];
        const double py = (static_cast<double>(corner.Y) - EngineCamera.PosY) * row[1];
        const double pz = (static_cast<double>(corner.Z) - EngineCamera.PosZ) * row[2];
        const double sum = (px + py) + pz;
        // The partial sum and the sum are each at most |px| + |py| + |pz| (give or take a
        // last place, which the bound's room covers), so the five intermediates' magnitudes
        // add up to at most 3 times that.
        return common::DoubleEstimate{sum, common::ChainError(px, py, pz) * 3};
      });
}

}  // namespace

void TransformMesh(const TMesh& mesh) {
  BuildViewMatrix();
  const int count = UsedFaceCount(mesh.Count);
  for (int i = 0; i < count; ++i) {
    if (!FaceIsSelected(i)) continue;  // keeps whatever the store held at this index
    for (int k = 0; k < 3; ++k) {
      const TMeshVertex from = mesh.Faces[i].Corner[k];  // a copy: the mesh may be TransformedMesh
      TMeshVertex& to = TransformedMesh.Faces[i].Corner[k];
      to.X = RotatedComponent(ViewMatrix[0], from);
      to.Y = RotatedComponent(ViewMatrix[1], from);
      to.Z = RotatedComponent(ViewMatrix[2], from);
    }
  }
  TransformedMesh.Count = mesh.Count;
}

}  // namespace hm::engine
