// Scene 2: the flash and the contrast swell, and the chrome object's track.
#include <gtest/gtest.h>

#include "scenes/scenes.h"
#include "scenes/scratch_meshes.h"
#include "scenes/show_assets.h"
#include "scenes_test_support.h"

namespace hm::scenes {
namespace {

using Scene2 = testing::SceneTest;

TEST_F(Scene2, FlashesWhiteThenSwellsInTheMiddle) {
  Scene2Frame(0);
  EXPECT_EQ(PaletteOffset, 256.0f);  // every entry white
  EXPECT_EQ(PaletteScale, 1.0f);
  Scene2Frame(2723);
  EXPECT_GT(PaletteOffset, 0.0f);  // the last moment of the flash
  EXPECT_LT(PaletteOffset, 0.02f);
  Scene2Frame(2724);  // the swell, still too small to move a single-precision scale
  EXPECT_EQ(PaletteScale, 1.0f);
  EXPECT_EQ(PaletteOffset, 0.0f);
  Scene2Frame(21785);
  EXPECT_EQ(PaletteScale, 2.5f);
  EXPECT_EQ(PaletteOffset, -191.25f);
  Scene2Frame(10892);  // a quarter of the slot
  EXPECT_NEAR(PaletteScale, 1.023, 0.001);
  EXPECT_EQ(AfterimageWeight, 600);
}

TEST_F(Scene2, ObjectGlidesFromItsStartWithoutTurning) {
  Scene2AddMesh.Count = 1;
  Scene2AddMesh.Faces[0] = testing::FacingTriangle(10, 20, 30, 5);
  struct Case {
    int32_t t;
    float dx, dy, dz;  // where the object has moved
  };
  for (const Case& c : {Case{0, 0, -300, 0}, Case{43570, -2100, -800, -10800}}) {
    Scene2Frame(c.t);
    ASSERT_EQ(ScratchMesh.Count, 1);
    for (int k = 0; k < 3; ++k) {
      const engine::TMeshVertex& moved = ScratchMesh.Faces[0].Corner[k];
      const engine::TMeshVertex& model = Scene2AddMesh.Faces[0].Corner[k];
      EXPECT_EQ(moved.X, model.X + c.dx) << c.t;
      EXPECT_EQ(moved.Y, model.Y + c.dy) << c.t;
      EXPECT_EQ(moved.Z, model.Z + c.dz) << c.t;
    }
  }
}

}  // namespace
}  // namespace hm::scenes
