// The show's text files: the sky format (read by LoadTextModel), the two-block format (read
// by LoadObjModel) and camera paths (read by LoadCameraPath). Numbers are printed with
// nine significant digits, which reads back to the very same single-precision value.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "kit/vec3.h"

namespace hm::content {

// One vertex of a sky-format object, in file units and file axes: the reader scales x, y
// and z by its scale and negates y (so +y in the file is up in the world); u and v are
// the vertex's map position, 0..1 (the reader turns them into texels).
struct SkyVertex {
  float x = 0, y = 0, z = 0;
  float u = 0, v = 0;
};

struct SkyObject {
  std::string header;  // any text not starting with '#'
  std::vector<SkyVertex> vertices;
  std::vector<std::array<int, 3>> faces;  // vertex indexes, counted from 0
};

// The sky format: per object a header line, the vertex count, "z x y" lines, the face count,
// "3 a b c" lines, then "u v" lines; a final "#" line ends the file.
std::string FormatSkyModel(const std::vector<SkyObject>& objects);

// One block of the two-block format: vectors and faces of three indexes into them.
struct VectorBlock {
  std::vector<Vec3> vectors;
  std::vector<std::array<int, 3>> faces;
};

// The two-block format. positions are world positions (y down): the reader negates y of
// the first block, so they are written with y negated. directions (the second block) are
// read without a sign change, so they are written as they are.
std::string FormatTwoBlockModel(const VectorBlock& positions, const VectorBlock& directions);

// A camera path: the key count, then one line of PosX PosY PosZ RotX RotY RotZ per key.
std::string FormatCameraPath(const std::vector<engine::TCameraPose>& keys);

}  // namespace hm::content
