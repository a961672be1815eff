// The transform pass: world-space corners into camera space with the current camera, in
// pieces of faces shared out among the painting threads.
#include "engine/transform.h"
#include "common/extended.h"

#include "common/extended_estimate.h"
#include "engine/camera.h"
#include "engine/painting.h"

namespace hm::engine {

namespace {

// A corner and the camera position it is seen from.
struct Offset {
  float x, y, z;
  float fromX, fromY, fromZ;
};

// One row of the rotation applied to the corner's offset from the camera, the offset and
// the three terms added left to right in extended precision.
float RotatedComponent(const std::array<float, 4>& row, const Offset& o) {
  return common::ExtendedToSingle(
      [=] {
        const common::Extended dx = static_cast<common::Extended>(o.x) - o.fromX;
        const common::Extended dy = static_cast<common::Extended>(o.y) - o.fromY;
        const common::Extended dz = static_cast<common::Extended>(o.z) - o.fromZ;
        return dx * row[0] + dy * row[1] + dz * row[2];
      },
      [&] {
        const double px = (static_cast<double>(o.x) - o.fromX) * row[0];
        const double py = (static_cast<double>(o.y) - o.fromY) * row[1];
        const double pz = (static_cast<double>(o.z) - o.fromZ) * row[2];
        const double sum = (px + py) + pz;
        // The partial sum and the sum are each at most |px| + |py| + |pz| (give or take a
        // last place, which the bound's room covers), so the five intermediates' magnitudes
        // add up to at most 3 times that.
        return common::DoubleEstimate{sum, 3 * common::ChainError(px, py, pz)};
      });
}

}  // namespace

void TransformMesh(const TMesh& mesh) {
  BuildViewMatrix();
  const int count = UsedFaceCount(mesh.Count);
  const TCameraPose camera = EngineCamera;
  // Each corner's result depends on that corner and the camera alone: the pieces may be
  // transformed on any thread, in any order.
  const auto transformPiece = [&](int piece) {
    const auto [first, end] = FacesOfPiece(piece, count);
    for (int i = first; i < end; ++i) {
      if (!FaceIsSelected(i)) continue;  // keeps whatever the store held at this index
      for (int k = 0; k < 3; ++k) {
        const TMeshVertex& from = mesh.Faces[i].Corner[k];
        const Offset offset{from.X, from.Y, from.Z, camera.PosX, camera.PosY, camera.PosZ};
        TMeshVertex& to = TransformedMesh.Faces[i].Corner[k];
        to.X = RotatedComponent(ViewMatrix[0], offset);
        to.Y = RotatedComponent(ViewMatrix[1], offset);
        to.Z = RotatedComponent(ViewMatrix[2], offset);
      }
    }
  };
  PrepareInPieces(FacePieceCount(count), transformPiece, [](int) {});
  TransformedMesh.Count = mesh.Count;
}

}  // namespace hm::engine
