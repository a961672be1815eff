// The transform pass: world-space corners into camera space with the current camera, in
// pieces of faces shared out among the painting threads.
#include "engine/transform.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/extended.h"
#include "common/extended_estimate.h"
#include "engine/camera.h"
#include "engine/painting.h"

namespace hm::engine {

namespace {

// A corner's offset from the camera in double, and one bound for the estimates of all three
// of its rotated components (see RotatedComponent): the rotation's entries are at most
// `largestEntry` in magnitude, so each product |d * r| is at most |d| * largestEntry give
// or take its last place, and 3 * (|dx| + |dy| + |dz|) * largestEntry * 2^-50 is at least
// each component's own bound, 3 * (|px| + |py| + |pz|) * 2^-50, within that last place,
// which the bound's room covers. With the x87 nothing of it is formed.
struct OffsetEstimate {
  double dx, dy, dz, error;
};

OffsetEstimate EstimateOffset(const TMeshVertex& corner, double largestEntry) {
  if constexpr (!common::SoftwareExtended) return {};
  const double dx = static_cast<double>(corner.X) - EngineCamera.PosX;
  const double dy = static_cast<double>(corner.Y) - EngineCamera.PosY;
  const double dz = static_cast<double>(corner.Z) - EngineCamera.PosZ;
  return {dx, dy, dz, common::ChainError(dx, dy, dz) * (3 * largestEntry)};
}

double LargestRotationEntry() {
  float largest = 0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) largest = std::max(largest, std::fabs(ViewMatrix[i][j]));
  }
  return largest;
}

// One row of the rotation applied to the corner's offset from the camera, the offset and
// the three terms added left to right in extended precision, estimated in double with the
// corner's shared bound. The estimate's intermediates are the products px, py and pz, the
// partial sum and the sum, each of the last two at most |px| + |py| + |pz| (give or take a
// last place): the component's own bound is 3 * (|px| + |py| + |pz|) * 2^-50. The shared
// one can be far wider (a small component of a distant corner), so where it does not
// decide, the component's own is tried before the extended form. The exact form reaches the
// row, the corner and the camera where they are stored, so trying the estimate stores
// nothing for it.
float RotatedComponent(const std::array<float, 4>& row, const TMeshVertex& corner, const OffsetEstimate& offset) {
  return common::ExtendedToSingle(
      [&row, &corner] {
        if constexpr (common::SoftwareExtended) {
          const double px = (static_cast<double>(corner.X) - EngineCamera.PosX) * row[0];
          const double py = (static_cast<double>(corner.Y) - EngineCamera.PosY) * row[1];
          const double pz = (static_cast<double>(corner.Z) - EngineCamera.PosZ) * row[2];
          float single;
          if (common::SingleWithin((px + py) + pz, common::ChainError(px, py, pz) * 3, single)) return single;
        }
        const common::Extended dx = static_cast<common::Extended>(corner.X) - EngineCamera.PosX;
        const common::Extended dy = static_cast<common::Extended>(corner.Y) - EngineCamera.PosY;
        const common::Extended dz = static_cast<common::Extended>(corner.Z) - EngineCamera.PosZ;
        return static_cast<float>(dx * row[0] + dy * row[1] + dz * row[2]);
      },
      [&] {
        const double sum = (offset.dx * row[0] + offset.dy * row[1]) + offset.dz * row[2];
        return common::DoubleEstimate{sum, offset.error};
      });
}

// The camera's rotation as the transform reads it: ViewMatrix, its largest entry's size for
// the corners' shared bounds and, in the browser, rows 0 and 1 entry by entry in pairs of
// doubles (entries[j] holds entry j of row 0 and of row 1).
struct Rotation {
  double largestEntry;
#if HOLLOWMERE_WASM_SIMD_ESTIMATES
  std::array<v128_t, 3> firstTwoRows;
#endif
};

Rotation CurrentRotation() {
  Rotation rotation;
  rotation.largestEntry = LargestRotationEntry();
#if HOLLOWMERE_WASM_SIMD_ESTIMATES
  for (int j = 0; j < 3; ++j) rotation.firstTwoRows[j] = wasm_f64x2_make(ViewMatrix[0][j], ViewMatrix[1][j]);
#endif
  return rotation;
}

#if HOLLOWMERE_WASM_SIMD_ESTIMATES
// Components X and Y at once, lane by lane the double operations of RotatedComponent's
// estimate with the corner's shared bound. False, leaving both to RotatedComponent, when
// either is not settled.
bool EstimatedXY(const Rotation& rotation, const OffsetEstimate& offset, TMeshVertex& to) {
  const auto& rows = rotation.firstTwoRows;
  const v128_t sums = wasm_f64x2_add(wasm_f64x2_add(wasm_f64x2_mul(wasm_f64x2_splat(offset.dx), rows[0]),
                                                    wasm_f64x2_mul(wasm_f64x2_splat(offset.dy), rows[1])),
                                     wasm_f64x2_mul(wasm_f64x2_splat(offset.dz), rows[2]));
  v128_t singles;
  if (!common::SinglesWithin(sums, wasm_f64x2_splat(offset.error), singles)) return false;
  to.X = wasm_f32x4_extract_lane(singles, 0);
  to.Y = wasm_f32x4_extract_lane(singles, 1);
  return true;
}
#endif

// A corner in camera space.
void RotateCorner(const TMeshVertex& from, const Rotation& rotation, TMeshVertex& to) {
  const OffsetEstimate offset = EstimateOffset(from, rotation.largestEntry);
#if HOLLOWMERE_WASM_SIMD_ESTIMATES
  const bool settledXY = EstimatedXY(rotation, offset, to);
#else
  constexpr bool settledXY = false;
#endif
  if (!settledXY) {
    to.X = RotatedComponent(ViewMatrix[0], from, offset);
    to.Y = RotatedComponent(ViewMatrix[1], from, offset);
  }
  to.Z = RotatedComponent(ViewMatrix[2], from, offset);
}

}  // namespace

void TransformMesh(const TMesh& mesh) {
  BuildViewMatrix();
  const Rotation rotation = CurrentRotation();
  const int count = UsedFaceCount(mesh.Count);
  // Each corner's result depends on that corner and the camera alone: the pieces may be
  // transformed on any thread, in any order.
  const auto transformPiece = [&](int piece) {
    const auto [first, end] = FacesOfPiece(piece, count);
    for (int i = first; i < end; ++i) {
      if (!FaceIsSelected(i)) continue;  // keeps whatever the store held at this index
      for (int k = 0; k < 3; ++k) {
        const TMeshVertex from = mesh.Faces[i].Corner[k];  // a copy: the mesh may be TransformedMesh
        RotateCorner(from, rotation, TransformedMesh.Faces[i].Corner[k]);
      }
    }
  };
  PrepareInPieces(FacePieceCount(count), transformPiece, [](int) {});
  TransformedMesh.Count = mesh.Count;
}

}  // namespace hm::engine
