// Scene 4: the particle cloud, the rise from black, the drift and the glow's onset.
#include <gtest/gtest.h>

#include <cmath>

#include "scenes/random.h"
#include "scenes/scene4.h"
#include "scenes/scenes.h"
#include "scenes/show_state.h"

namespace hm::scenes {
namespace {

TEST(ParticleCloud, StreaksInsideTheCone) {
  ResetRandom();
  BuildParticleCloud();
  ASSERT_EQ(ParticleCloud.Count, 3000);
  for (int k = 0; k < ParticleCloud.Count; ++k) {
    const engine::TMeshFace& face = ParticleCloud.Faces[k];
    ASSERT_GE(face.Shade, 0) << k;
    ASSERT_LE(face.Shade, 255) << k;
    for (const engine::TMeshVertex& corner : face.Corner) {
      ASSERT_LE(corner.Y, 1250.0f) << k;
      ASSERT_GE(corner.Y, -163.3f) << k;
      // Inside the cone: the radius shrinks linearly from 480 at y = 1250 to 0 at y = -3000.
      const float radius = std::hypot(corner.X, corner.Z);
      ASSERT_LE(radius, 480.0f * (corner.Y + 3000) / 4250 + 0.01f) << k;
    }
    ASSERT_LE(face.Corner[1].Y, face.Corner[0].Y);  // each streak runs upward, towards the apex
    ASSERT_LE(face.Corner[2].Y, face.Corner[1].Y);
  }
  ResetRandom();
}

TEST(Scene4, RisesFromBlackAndDrifts) {
  struct Case {
    int32_t t;
    float offset;
  };
  for (const Case& c : {Case{0, -256.0f}, Case{1, -256.0f}, Case{5448, 0.0f}, Case{30000, 0.0f}}) {
    Scene4Frame(c.t);
    EXPECT_EQ(PaletteOffset, c.offset) << c.t;
    EXPECT_EQ(PaletteScale, 1.0f);
  }
  Scene4Frame(5446);
  EXPECT_LT(PaletteOffset, 0.0f);
  EXPECT_EQ(AfterimageWeight, 799);
  EXPECT_NEAR(static_cast<double>(ParticleDrift(43569)), 700.0 * 21784 / 21785, 1e-9);
  EXPECT_EQ(ParticleDrift(0), common::Extended(0));
  ResetShowState();
}

TEST(Scene4, GlowStartsAt20364) {
  EXPECT_LE(Scene4GlowStrength(20363), 15);
  EXPECT_EQ(Scene4GlowStrength(20364), 16);
  EXPECT_EQ(Scene4GlowStrength(43569), 256);
}

}  // namespace
}  // namespace hm::scenes
