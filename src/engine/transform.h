// The transform pass: a mesh's corners into camera space, into TransformedMesh.
#pragma once

#include "engine/mesh.h"

namespace hm::engine {

// Rebuilds ViewMatrix, then turns faces 0..mesh.Count-1 (those selected, see FaceSelect)
// into camera space with EngineCamera and stores their X, Y, Z at the same face index of
// TransformedMesh; then TransformedMesh.Count := mesh.Count, also when it is 0 or less.
// mesh is only read.
void TransformMesh(const TMesh& mesh);

}  // namespace hm::engine
