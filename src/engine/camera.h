// The engine's view state: the camera pose, the rotation matrix built from it, the zoom,
// the near-limit subdivision depth and the depth buffer that every 3D drawing shares.
#pragma once

#include <array>
#include <cstdint>

#include "engine/frame_buffers.h"

namespace hm::engine {

struct TCameraPose {
  float PosX, PosY, PosZ;  // position, world units (y grows downward)
  float RotX, RotY, RotZ;  // rotations about x, y and z, radians
};

// 4x4 singles, row-major: ViewMatrix[row][column].
using TMatrix4 = std::array<std::array<float, 4>, 4>;

// The current camera; written only by SetCamera. All zero at program start.
extern TCameraPose EngineCamera;

// Rotation of world space into camera space (x right, y down, z away from the viewer):
// rows and columns 0..2 hold the rotation, row 3 and column 3 stay 0. Written only by
// BuildViewMatrix, which TransformMesh calls.
extern TMatrix4 ViewMatrix;

// Multiplies the focal factor of every projection; 1.0 at program start, set by scenes.
extern float Zoom;

// Deepest level (faces enter at 0) that near-limit splitting may reach; 10 at program start.
extern uint8_t SubdivisionLimit;

// 1/z of the nearest surface drawn at each WorkBuffer pixel (pixel (x, y) at y * 640 + x);
// -1.0 where nothing was drawn this frame. Larger is nearer. Zero at program start.
extern std::array<float, WorkPixels> DepthBuffer;

// Stores the pose into EngineCamera; the matrix is not rebuilt here.
void SetCamera(float x, float y, float z, float rotX, float rotY, float rotZ);

// Sets ViewMatrix = Ry(RotY) * Rx(RotX) * Rz(RotZ) from EngineCamera's angles (the matrix
// last built is kept while the angles' bits stay the same).
void BuildViewMatrix();

// The depth of a pixel nothing has been drawn on since ClearDepthBuffer. No surface stores
// it: the depth test lets a surface store its 1/z only where that is greater than the value
// stored, which is this value or greater from the clear on.
inline constexpr float EmptyDepth = -1.0f;

// Marks every pixel as empty (EmptyDepth), as scenes do before drawing 3D.
void ClearDepthBuffer();

// Puts the whole view state back to its program-start values (tests).
void ResetEngineView();

}  // namespace hm::engine
