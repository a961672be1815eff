// The text model loaders: the sky format (objects of z-x-y vertices, indexed faces and
// per-vertex texture coordinates) and the two-block format (positions, then normals, for the
// same faces). Both turn indexed lists into the flat TMesh records the engine draws.
#pragma once

#include <cstdint>

#include "engine/mesh.h"

namespace hm::engine {

inline constexpr int32_t MaxModelVertices = 13000;  // per sky object
inline constexpr int32_t MaxModelFaces = 13000;     // per sky object
inline constexpr int32_t MaxBlockVectors = 10000;   // per block of the two-block format

// Fills mesh from a file in the sky format: every object's faces are appended, positions
// scaled by scale with y negated, U and V as read, TexelU/TexelV = Round(textureSize * u, v).
// A header line starting with "#" ends the file. Counts over the capacities are clamped, an
// index outside its object's vertices makes that corner all zeros; each problem warns once.
void LoadTextModel(TMesh& mesh, const char* fileName, int32_t textureSize, float scale);

// Fills meshA from the first block (y negated) and meshB from the second (as read), writing
// only X, Y, Z and Count. The same bounds as LoadTextModel apply; an index outside its
// block's vectors makes that corner (0, 0, 0), so the two meshes keep the same faces.
void LoadObjModel(TMesh& meshA, TMesh& meshB, const char* fileName);

}  // namespace hm::engine
