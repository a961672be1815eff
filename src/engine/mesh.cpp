// The transformed store, the face selection and the mesh copy.
#include "engine/mesh.h"

#include <algorithm>
#include <cstring>

namespace hm::engine {

TMesh TransformedMesh{};
uint8_t FaceSelect = 0;
std::array<uint8_t, MaxFaces> FaceFlags{};

void CopyMesh(const TMesh& source, TMesh& destination) {
  const int32_t count = source.Count;
  if (&source != &destination) {
    std::memcpy(destination.Faces, source.Faces, sizeof(TMeshFace) * UsedFaceCount(count));
  }
  destination.Count = count;
}

void ResetMeshState() {
  std::memset(&TransformedMesh, 0, sizeof TransformedMesh);
  FaceSelect = 0;
  FaceFlags.fill(0);
}

}  // namespace hm::engine
