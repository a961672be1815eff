// The mesh drawing passes: each walks the faces 0..Count-1 of TransformedMesh in order and
// draws them, taking per-face texture data from a source record with the same face order
// (as a rule the mesh that was transformed). Faces left out by the face selection (see
// FaceSelect) are skipped by every pass, so stale corners in the store are never drawn.
#pragma once

#include "engine/mesh.h"
#include "engine/texture_map.h"

namespace hm::engine {

// Back faces culled, near-limit split, texture from U, V of `mesh`; depth tested and written.
void DrawMeshTextured(const TMesh& mesh, const TTextureMap& map);

// As DrawMeshTextured, with texture coordinates (c + 1.0 + 0.2) / 2.75 from the X and Y of
// the camera-space normals in `normalMesh`, corner by corner.
void DrawMeshEnvMapped(const TMesh& normalMesh, const TTextureMap& map);

// The backdrop: every face wholly beyond z = 4, no culling or splitting, texture from
// TexelU, TexelV of `mesh`, filled affine; the DepthBuffer is neither tested nor written.
void DrawSkyMesh(const TMesh& mesh, const TTextureMap& map);

// The same backdrop painted after what stands in front of it, on the pixels still empty
// since ClearDepthBuffer (see EmptyDepth): the picture that DrawSkyMesh before those
// passes gives, where each of them wrote depth wherever it wrote a pixel (the textured and
// environment-mapped passes do; a depth-only pass, points or flares do not), and without
// painting the sky where it would be hidden.
void DrawSkyMeshBehind(const TMesh& mesh, const TTextureMap& map);

// Back faces culled, near-limit split; writes only the DepthBuffer (invisible occluders).
void DrawMeshDepthOnly();

}  // namespace hm::engine
