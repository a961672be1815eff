// Scene 8's content as the show uses it: the flight, sampled the way the scene samples it,
// keeps clear of the harbour's stone and boats, turns smoothly, keeps the lamp in the
// picture (in its middle when the glow swells) and in front of the sky's sun; the meshes
// fit the record, every face takes its texels from one cell of its atlas and faces the way
// its cell's light was baked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/camera.h"
#include "engine/mesh.h"
#include "content_test_support.h"
#include "scene8/layout.h"

namespace hm::content::scene8 {
namespace {

constexpr int32_t kSlotLength = 43570;  // ms
constexpr int32_t kFrame = 40;          // ms
constexpr float kZoom = 0.65f;
constexpr float kFocal = 730.0f / 3;  // the textured passes' and the flares' focal factor

std::vector<engine::TCameraPose> FlownSlot() { return checks::SlotPoses(FlightPath(), kSlotLength, kFrame, 1); }

Vec3 Eye(const engine::TCameraPose& pose) { return {pose.PosX, pose.PosY, pose.PosZ}; }

// The glow's strength at slot time t: 225 at a sixth, a half and five sixths of the slot.
float GlowStrength(int32_t t) {
  return 225 * std::pow(std::sin(3 * std::numbers::pi_v<float> * t / kSlotLength), 6.0f);
}

TEST(Scene8Content, TheFlightKeepsClearOfTheHarbourAllSlotLong) {
  std::vector<engine::TMeshFace> faces = StoneModel().mesh.Faces();
  const std::vector<engine::TMeshFace> more = HarbourLifeModel().mesh.Faces();
  faces.insert(faces.end(), more.begin(), more.end());
  constexpr float kClearance = 120;  // world units; the picture's near limit is z = 4
  const std::vector<engine::TCameraPose> poses = FlownSlot();
  const checks::Approach nearest = checks::NearestApproach(poses, faces);
  EXPECT_GE(nearest.distance, kClearance) << "at " << nearest.at * kFrame << " ms into the slot";
  EXPECT_LT(std::max_element(poses.begin(), poses.end(), [](auto& a, auto& b) { return a.PosY < b.PosY; })->PosY,
            kWaterY - 150)
      << "the camera keeps above the water";
}

TEST(Scene8Content, TheFlightTurnsSmoothlyAndKeepsTheLampInThePicture) {
  const std::vector<engine::TCameraPose> poses = FlownSlot();
  checks::ViewAxes previous = checks::AxesOf(poses.front());
  for (size_t i = 0; i < poses.size(); ++i) {
    const int32_t t = static_cast<int32_t>(i) * kFrame;
    const checks::ViewAxes axes = checks::AxesOf(poses[i]);
    EXPECT_GT(axes.down.y, 0.9f) << "upright at " << t << " ms";
    EXPECT_LT(std::abs(axes.right.y), 0.06f) << "level at " << t << " ms";
    EXPECT_GT(Dot(axes.forward, previous.forward), std::cos(1.0f * std::numbers::pi_v<float> / 180)) << "at " << t;
    previous = axes;

    // Where the show draws the light: in the picture all slot, near its middle (whence the
    // glow's rays leave) while the glow is strong.
    const Vec3 toLamp = kLamp - Eye(poses[i]);
    const float cz = Dot(toLamp, axes.forward);
    ASSERT_GT(cz, 30) << "the lamp is behind the camera at " << t << " ms";
    const float sx = kFocal * Dot(toLamp, axes.right) * kZoom / cz, sy = kFocal * Dot(toLamp, axes.down) * kZoom / cz;
    EXPECT_TRUE(std::abs(sx) < 300 && std::abs(sy) < 160) << "the lamp leaves the picture at " << t << " ms";
    if (GlowStrength(t) > 100) {
      EXPECT_LT(std::hypot(sx, sy), 40) << "the glow swells off the lamp at " << t << " ms";
    }
    // The sky's sun stays behind the lamp whenever the lamp is near the middle.
    const float offSun = std::acos(std::clamp(Dot(Normalized(toLamp), kTowardSun), -1.0f, 1.0f));
    if (std::hypot(sx, sy) < 100) {
      EXPECT_LT(offSun, 0.1f) << "two lights at " << t << " ms";
    }
  }
  engine::ResetEngineView();
}

struct ModelCase {
  const char* name;
  Model (*make)();
};

class Scene8Models : public testing::TestWithParam<ModelCase> {};

// The cell of the first face of the model's cells that holds all three texels of f.
std::vector<BakedCell>::const_iterator CellOf(const Model& model, const engine::TMeshFace& f) {
  return std::find_if(model.cells.begin(), model.cells.end(), [&](const BakedCell& c) {
    return checks::FacesOutsideTheCells(std::vector<engine::TMeshFace>{f}, std::vector<Cell>{c.cell}) == 0;
  });
}

TEST_P(Scene8Models, FitTheRecordAndEachFaceShowsOneCellFromTheSideItsLightWasBakedFor) {
  const Model model = GetParam().make();
  const std::vector<engine::TMeshFace>& faces = model.mesh.Faces();
  EXPECT_GT(faces.size(), 500u);
  EXPECT_LE(faces.size(), static_cast<size_t>(engine::MaxFaces));
  std::vector<Cell> cells;
  for (const BakedCell& c : model.cells) cells.push_back(c.cell);
  EXPECT_EQ(checks::CellProblem(cells), "");
  EXPECT_EQ(checks::FacesOutsideTheCells(faces, cells), 0);
  int turned = 0;
  for (const engine::TMeshFace& f : faces) {
    const auto cell = CellOf(model, f);
    if (cell == model.cells.end()) continue;
    const AtlasRect r = cell->cell.Rect();
    float s = 0, t = 0;
    for (const engine::TMeshVertex& v : f.Corner) {
      s += (v.U * (kAtlasSize - 1) - r.left) / (r.right - r.left) / 3;
      t += (v.V * (kAtlasSize - 1) - r.top) / (r.bottom - r.top) / 3;
    }
    const Vec3 wound = Cross(checks::PositionOf(f.Corner[1]) - checks::PositionOf(f.Corner[0]),
                             checks::PositionOf(f.Corner[2]) - checks::PositionOf(f.Corner[0]));
    turned += Dot(wound, cell->surface(s, t).normal) > 0 ? 0 : 1;
  }
  EXPECT_EQ(turned, 0) << "faces wound against the light of their cells";
}

INSTANTIATE_TEST_SUITE_P(BothMeshes, Scene8Models,
                         testing::Values(ModelCase{"stone", StoneModel}, ModelCase{"harbourLife", HarbourLifeModel}),
                         [](const testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hm::content::scene8
