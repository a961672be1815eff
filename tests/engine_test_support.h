// Shared fixture for the engine tests: program-start engine state with a cleared depth
// buffer, and texture maps built in code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/mesh.h"
#include "engine/texture_map.h"
#include "engine/triangles.h"

namespace hm::engine::testing {

// A map whose byte at (column c, row r) is (c + 3 r) mod 256: neighbouring texels differ,
// so a shifted texture coordinate shows in the picture.
inline TTextureMap PatternMap = [] {
  TTextureMap map{};
  for (int r = 0; r < MapSide; ++r) {
    for (int c = 0; c < MapSide; ++c) map[r * MapSide + c] = static_cast<uint8_t>(c + 3 * r);
  }
  return map;
}();

// A map holding `value` everywhere.
inline TTextureMap& FlatMap(uint8_t value) {
  static TTextureMap map{};
  map.fill(value);
  return map;
}

inline uint8_t& Pixel(int x, int y) { return WorkBuffer[y * FrameWidth + x]; }
inline float& Depth(int x, int y) { return DepthBuffer[y * FrameWidth + x]; }

// First and last column that differ from `background` in row y of the WorkBuffer, or
// (-1, -1) when the row is untouched.
inline std::pair<int, int> DrawnColumns(int y, uint8_t background = 0) {
  int first = -1, last = -1;
  for (int x = 0; x < FrameWidth; ++x) {
    if (Pixel(x, y) == background) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

// One camera-space triangle through the triangle stages and painted, as a face of a mesh
// pass would be: with `map` textured, without it depth-only.
inline void DrawTriangle(const TTextureMap* map, const TCameraCorner& p0, const TCameraCorner& p1, const TCameraCorner& p2) {
  ScreenTriangles triangles;
  ProjectTriangle(map, 0, {p0, p1, p2}, triangles);
  for (const ScreenTriangle& triangle : triangles) PaintTriangle(triangle);
}

inline int DrawnPixelCount(uint8_t background = 0) {
  int count = 0;
  for (uint8_t p : WorkBuffer) count += p != background;
  return count;
}

inline int WrittenDepthCount() {
  int count = 0;
  for (float d : DepthBuffer) count += d != -1.0f;
  return count;
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineView();
    ResetMeshState();
    ResetFrameBuffers();
    ClearDepthBuffer();
  }
  void TearDown() override {
    ResetEngineView();
    ResetMeshState();
    ResetFrameBuffers();
  }
};

}  // namespace hm::engine::testing
