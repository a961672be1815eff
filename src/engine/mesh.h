// The mesh record: a flat list of triangles, each with its own three corners. The record
// is also the ".geometry" file layout, byte for byte (little-endian int32 and IEEE singles).
#pragma once

#include <cstddef>
#include <cstdint>

namespace hm::engine {

inline constexpr int MaxFaces = 13000;

struct TMeshVertex {
  float X, Y, Z;         // position, world or camera units
  float U, V;            // texture coordinates, 0..1 across and down the map
  int32_t TexelU;        // texture column as an integer (sky pass), 0..2048
  int32_t TexelV;        // texture row as an integer (sky pass), 0..2048
};

struct TMeshFace {
  TMeshVertex Corner[3];
  int32_t Shade;         // brightness 0..255 of the face's corner points (point pass)
};

struct TMesh {
  int32_t Count;         // faces in use, 0..MaxFaces
  TMeshFace Faces[MaxFaces];
};

static_assert(sizeof(TMeshVertex) == 28);
static_assert(sizeof(TMeshFace) == 88);
static_assert(offsetof(TMeshFace, Shade) == 84);
static_assert(offsetof(TMesh, Faces) == 4);
static_assert(sizeof(TMesh) == 4 + 88 * MaxFaces);  // 1144004

}  // namespace hm::engine
