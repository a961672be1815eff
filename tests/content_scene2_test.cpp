// Scene 2's content as the show uses it: the flight, sampled the way the scene samples it,
// keeps clear of the stone, the water and the chrome object, turns smoothly with the picture
// upright and keeps the object in the picture whenever the finale replays the scene; the
// object flies clear of the stone too; the scenery fits its record and reads each face from
// one atlas cell; the object's two blocks match face for face with outward unit normals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "content_test_support.h"
#include "engine/camera.h"
#include "paths/camera_path.h"
#include "scene2/layout.h"
#include "scene2/scene2.h"
#include "scenes/show_state.h"

namespace hm::content::scene2 {
namespace {

constexpr int32_t kSlot = 43570;  // ms
constexpr int32_t kFrame = 40;    // ms

// The flight as the scene samples it.
class Flight {
 public:
  Flight() : path_(std::make_unique<paths::TCameraPath>()) {
    const std::vector<engine::TCameraPose> keys = FlightPath();
    path_->Count = static_cast<int32_t>(keys.size());
    std::copy(keys.begin(), keys.end(), path_->Keys);
  }
  engine::TCameraPose At(int32_t t) const {
    paths::SampleCameraPath(*path_, t, kSlot);
    return {scenes::CamX, scenes::CamY, scenes::CamZ, scenes::CamRotX, scenes::CamRotY, scenes::CamRotZ};
  }

 private:
  std::unique_ptr<paths::TCameraPath> path_;
};

struct Sample {
  int32_t t;
  engine::TCameraPose pose;
};

// Every frame of the slot.
std::vector<Sample> FlownPoses() {
  const Flight flight;
  std::vector<Sample> samples;
  for (int32_t t = 0; t < kSlot; t += kFrame) samples.push_back({t, flight.At(t)});
  return samples;
}

// The frames the finale replays: its slot is cut into 22 pieces, and every fifth piece
// from the second on replays this scene at a quarter speed from 7261 ms on.
std::vector<Sample> FinaleReplays() {
  const Flight flight;
  std::vector<Sample> samples;
  for (int32_t finale = 0; finale < kSlot; finale += kFrame) {
    if ((22 * finale / kSlot) % 5 != 1) continue;
    const int32_t t = finale / 4 + 7261;
    samples.push_back({t, flight.At(t)});
  }
  return samples;
}

Vec3 EyeOf(const engine::TCameraPose& pose) { return {pose.PosX, pose.PosY, pose.PosZ}; }

// Where the scene puts the object's centre at t.
Vec3 ObjectCentre(int32_t t) { return ToWorld(ObjectAt(static_cast<float>(t) / kSlot)); }

// The camera's right, down and forward axes in world space: the rows of its view matrix.
// One tone's cell of a material, as the atlas checks take it.
struct ToneCell {
  int left, top, width, height;
  AtlasRect rect;
  AtlasRect Rect() const { return rect; }
};

// How far the object reaches from its centre.
float ObjectReach() {
  float reach = 0;
  for (const Vec3& p : ChromeObject().positions.vectors) reach = std::max(reach, Length(p));
  return reach;
}

struct Clearance {
  const char* what;
  float needed;  // world units
  Vec3 (*centre)(const Sample&);
};

TEST(Scene2Content, TheFlightAndTheObjectKeepClearOfTheStoneAndTheWater) {
  const std::vector<engine::TMeshFace> faces = SceneryFaces();
  const float reach = ObjectReach();
  const Clearance cases[] = {
      {"the camera", 120, [](const Sample& s) { return EyeOf(s.pose); }},
      {"the object", reach + 60, [](const Sample& s) { return ObjectCentre(s.t); }},
  };
  const std::vector<Sample> samples = FlownPoses();
  for (const Clearance& c : cases) {
    float nearest = 1e9f;
    int32_t when = 0;
    for (size_t i = 0; i < samples.size(); i += 2) {
      const float d = checks::DistanceToFaces(c.centre(samples[i]), faces);
      if (d < nearest) nearest = d, when = samples[i].t;
    }
    EXPECT_GE(nearest, c.needed) << c.what << " at " << when << " ms into the slot";
  }
}

TEST(Scene2Content, TheCameraNeverEntersTheObject) {
  const float reach = ObjectReach();
  for (const Sample& s : FlownPoses())
    EXPECT_GT(Length(EyeOf(s.pose) - ObjectCentre(s.t)), reach + 80) << "at " << s.t << " ms";
}

TEST(Scene2Content, TheFlightTurnsSmoothlyAndKeepsThePictureUpright) {
  std::vector<engine::TCameraPose> poses;
  for (const Sample& s : FlownPoses()) {
    const checks::ViewAxes axes = checks::AxesOf(s.pose);
    EXPECT_GT(axes.down.y, 0.3f) << "at " << s.t << " ms";
    EXPECT_LT(std::abs(axes.right.y), 0.05f) << "at " << s.t << " ms";
    poses.push_back(s.pose);
  }
  const checks::Turn turn = checks::SharpestTurn(poses);
  EXPECT_LT(turn.degrees, 3.0f) << "from one frame to the next at " << turn.at * kFrame << " ms";
  engine::ResetEngineView();
}

TEST(Scene2Content, TheObjectIsInThePictureWheneverTheFinaleReplaysTheScene) {
  const std::vector<Sample> replays = FinaleReplays();
  ASSERT_FALSE(replays.empty());
  for (const Sample& s : replays) {
    const checks::ViewAxes axes = checks::AxesOf(s.pose);
    const Vec3 offset = ObjectCentre(s.t) - EyeOf(s.pose);
    const float z = Dot(offset, axes.forward);
    ASSERT_GT(z, 200.0f) << "at " << s.t << " ms";
    // The replays show rows 64..287 of the picture: keep the centre well inside them.
    const float column = 243.33f * Dot(offset, axes.right) / z + 320, row = 243.33f * Dot(offset, axes.down) / z + 176;
    EXPECT_TRUE(column > 60 && column < 580 && row > 84 && row < 270)
        << "at " << s.t << " ms: " << column << ", " << row;
  }
  engine::ResetEngineView();
}

TEST(Scene2Content, SceneryFitsTheRecordAndEachFaceKeepsToOneAtlasCell) {
  const std::vector<engine::TMeshFace> faces = SceneryFaces();
  EXPECT_GT(faces.size(), 1000u);
  EXPECT_LE(faces.size(), static_cast<size_t>(engine::MaxFaces));
  std::vector<ToneCell> cells;
  for (const Material material : kAllMaterials) {
    const MaterialCells c = CellsOf(material);
    for (int tone = 0; tone < c.tones; ++tone)
      cells.push_back({c.left + tone * c.width, c.top, c.width, c.height, ToneRect(material, tone)});
  }
  EXPECT_EQ(checks::CellProblem(cells), "");
  EXPECT_EQ(checks::FacesOutsideTheCells(faces, cells), 0);
}

TEST(Scene2Content, TheObjectsBlocksMatchFaceForFaceWithOutwardUnitNormals) {
  const ObjectModel object = ChromeObject();
  ASSERT_EQ(object.positions.faces.size(), object.normals.faces.size());
  EXPECT_LE(object.positions.vectors.size(), 10000u);
  EXPECT_LE(object.normals.vectors.size(), 10000u);
  EXPECT_LE(object.positions.faces.size(), static_cast<size_t>(engine::MaxFaces));
  for (size_t f = 0; f < object.positions.faces.size(); ++f) {
    Vec3 p[3], n[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = object.positions.vectors.at(object.positions.faces[f][k]);
      n[k] = object.normals.vectors.at(object.normals.faces[f][k]);
      ASSERT_NEAR(Length(n[k]), 1.0f, 1e-4f) << "face " << f;
    }
    // Wound to face the way its normals point (the engine culls the other side), and each
    // corner's normal within 60 degrees of the face's own.
    const Vec3 facing = Normalized(Cross(p[1] - p[0], p[2] - p[0]));
    for (int k = 0; k < 3; ++k) ASSERT_GT(Dot(facing, n[k]), 0.5f) << "face " << f << " corner " << k;
  }
}

}  // namespace
}  // namespace hm::content::scene2
