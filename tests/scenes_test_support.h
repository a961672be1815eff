// Shared fixture for the scene tests: every asset buffer empty (no meshes, black maps,
// empty paths), the engine and the show state at their program-start values, the random
// generator at seed 0.
#pragma once

#include <gtest/gtest.h>

#include "assets/catalogue.h"
#include "engine/camera.h"
#include "engine/frame_buffers.h"
#include "engine/mesh.h"
#include "scenes/random.h"
#include "scenes/show_state.h"

namespace hm::scenes::testing {

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets::ClearCatalogueBuffers();
    engine::ResetEngineView();
    engine::ResetMeshState();
    engine::ResetFrameBuffers();
    ResetShowState();
    ResetRandom();
  }
  void TearDown() override {
    assets::ClearCatalogueBuffers();
    ResetShowState();
    ResetRandom();
  }
};

// One triangle facing the viewer at the origin (counter-clockwise on screen), its corners
// around (x, y, z): wide enough to cover the middle of the picture from a few hundred units.
inline engine::TMeshFace FacingTriangle(float x, float y, float z, float size) {
  engine::TMeshFace face{};
  face.Corner[0] = {x - size, y - size, z, 0, 0, 0, 0};
  face.Corner[1] = {x - size, y + size, z, 0, 1, 0, 0};
  face.Corner[2] = {x + size, y, z, 1, 0.5f, 0, 0};
  return face;
}

}  // namespace hm::scenes::testing
