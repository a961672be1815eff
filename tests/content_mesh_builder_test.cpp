// Mesh building: faces wound to survive the engine's back-face test, primitives facing
// outward, ear-clipped caps that cover their outline, and the ".geometry" bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

#include "content_error.h"
#include "kit/mesh_builder.h"

namespace hm::content {
namespace {

// The engine's cull test on camera-space corners: a face is drawn only when det > 0.
float EngineDet(const engine::TMeshFace& f) {
  const engine::TMeshVertex &p0 = f.Corner[0], &p1 = f.Corner[1], &p2 = f.Corner[2];
  return p2.X * (p1.Y * p0.Z - p0.Y * p1.Z) + p2.Y * (p0.X * p1.Z - p1.X * p0.Z) + p2.Z * (p1.X * p0.Y - p0.X * p1.Y);
}

Vec3 At(const engine::TMeshVertex& v) { return {v.X, v.Y, v.Z}; }
Vec3 Normal(const engine::TMeshFace& f) {
  return Cross(At(f.Corner[1]) - At(f.Corner[0]), At(f.Corner[2]) - At(f.Corner[0]));
}
Vec3 Centroid(const engine::TMeshFace& f) {
  return (At(f.Corner[0]) + At(f.Corner[1]) + At(f.Corner[2])) * (1.0f / 3.0f);
}

TEST(MeshBuilder, TriangleFacingTheViewerPassesTheCullTest) {
  MeshBuilder mesh;
  // Wound the culled way round on purpose; the builder turns it towards the viewer.
  mesh.AddTriangle({0, 0, 10}, {1, 0, 10}, {0, 1, 10}, {}, {}, {}, {0, 0, -1});
  ASSERT_EQ(mesh.Faces().size(), 1u);
  EXPECT_FLOAT_EQ(EngineDet(mesh.Faces()[0]), 10.0f);
}

TEST(MeshBuilder, BoxInFrontOfTheCameraShowsOnlyItsFrontFace) {
  MeshBuilder mesh;
  mesh.AddBox({-10, -10, 100}, {10, 10, 200}, AtlasRect{});
  ASSERT_EQ(mesh.Faces().size(), 12u);
  int drawn = 0;
  for (const auto& face : mesh.Faces()) {
    if (EngineDet(face) <= 0) continue;
    ++drawn;
    for (const auto& corner : face.Corner) EXPECT_EQ(corner.Z, 100.0f);
  }
  EXPECT_EQ(drawn, 2);
}

TEST(MeshBuilder, DegenerateTrianglesAreLeftOut) {
  MeshBuilder mesh;
  mesh.AddTriangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {}, {}, {}, {0, 0, -1});
  EXPECT_TRUE(mesh.Faces().empty());
}

// Closed convex solids: every face's normal points away from the solid's centre, or
// towards it for a surface meant to be seen from inside.
TEST(MeshBuilder, SolidsFaceTheWayTheyShould) {
  struct Case {
    const char* name;
    std::function<void(MeshBuilder&)> build;
    Vec3 centre;
    float sign;  // +1 outward, -1 inward
  };
  const std::vector<Vec2> hexagon{{10, 0}, {5, 8.66f}, {-5, 8.66f}, {-10, 0}, {-5, -8.66f}, {5, -8.66f}};
  std::vector<Vec2> reversed(hexagon.rbegin(), hexagon.rend());
  const Case cases[] = {
      {"box", [](MeshBuilder& m) { m.AddBox({-1, -2, -3}, {1, 2, 3}, {}); }, {0, 0, 0}, 1},
      {"cylinder", [](MeshBuilder& m) { m.AddLathe({5, 0, 5}, {{0, -10}, {3, -10}, {3, 10}, {0, 10}}, 12, {}); },
       {5, 0, 5}, 1},
      {"spire", [](MeshBuilder& m) { m.AddLathe({0, 0, 0}, {{0, -30}, {4, 0}, {0, 0}}, 8, {}); }, {0, -5, 0}, 1},
      {"shaft seen from inside", [](MeshBuilder& m) { m.AddLathe({0, 0, 0}, {{20, 50}, {20, -50}}, 16, {}); },
       {0, 0, 0}, -1},
      {"prism", [&](MeshBuilder& m) { m.AddPrism(hexagon, -4, 4, {}, {}); }, {0, 0, 0}, 1},
      {"prism, other winding", [&](MeshBuilder& m) { m.AddPrism(reversed, -4, 4, {}, {}); }, {0, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    MeshBuilder mesh;
    c.build(mesh);
    ASSERT_FALSE(mesh.Faces().empty()) << c.name;
    for (const auto& face : mesh.Faces())
      EXPECT_GT(c.sign * Dot(Normal(face), Centroid(face) - c.centre), 0.0f) << c.name;
  }
}

TEST(MeshBuilder, ArchCapsCoverTheOutlineExactly) {
  const std::vector<Vec2> outline = ArchOutline(100, 0, -300, 60, -120, 12);
  double area = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    area += (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y) / 2;
  }
  MeshBuilder mesh;
  mesh.AddPrism(outline, 0, 40, {}, {});
  double front = 0;
  for (const auto& face : mesh.Faces()) {
    if (face.Corner[0].Z != 0 || face.Corner[1].Z != 0 || face.Corner[2].Z != 0) continue;
    const Vec3 n = Normal(face);
    EXPECT_LT(n.z, 0.0f);  // the front cap faces -z
    front += -n.z / 2;
  }
  EXPECT_NEAR(front, std::fabs(area), 1e-3 * std::fabs(area));
}

TEST(MeshBuilder, PlacementTurnsAboutTheVerticalAxisAndKeepsWinding) {
  MeshBuilder part, placed;
  part.AddTriangle({0, 0, 10}, {1, 0, 10}, {0, 1, 10}, {}, {}, {}, {0, 0, -1});
  placed.AddPlaced(part, {.offset = {5, 6, 7}, .turnY = std::numbers::pi_v<float> / 2});
  const auto& corner = placed.Faces()[0].Corner[0];
  EXPECT_NEAR(corner.X, 5 + 10, 1e-4);  // (0, 0, 10) turned a quarter: x = z
  EXPECT_NEAR(corner.Y, 6, 1e-4);
  EXPECT_NEAR(corner.Z, 7, 1e-4);
  EXPECT_LT(Dot(Normal(placed.Faces()[0]), {1, 0, 0}), 0.0f);  // faced -z, now faces -x
}

TEST(GeometryEncoding, CountThenFacesInTheRecordLayout) {
  MeshBuilder mesh;
  mesh.SetShade(77);
  mesh.AddPanel({0, 0, 0}, {2047, 0, 0}, {0, 100, 0}, AtlasRect{0, 0, 2047, 1023.5f});
  const std::vector<uint8_t> bytes = EncodeGeometry(mesh.Faces());
  ASSERT_EQ(bytes.size(), 4u + 88u * 2);
  auto read = [&](size_t at, auto value) {
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
  };
  EXPECT_EQ(read(0, int32_t{}), 2);
  EXPECT_EQ(read(4 + 84, int32_t{}), 77);
  // The panel's bottom-right corner (2047, 100, 0) shows texel (2047, 1023.5): U 1, V 0.5,
  // and the integer pair Round(2048 * U), Round(2048 * V).
  int found = 0;
  for (size_t corner = 4; corner < 4 + 84; corner += 28) {
    if (read(corner, float{}) != 2047.0f || read(corner + 4, float{}) != 100.0f) continue;
    ++found;
    EXPECT_FLOAT_EQ(read(corner + 12, float{}), 1.0f);
    EXPECT_FLOAT_EQ(read(corner + 16, float{}), 0.5f);
    EXPECT_EQ(read(corner + 20, int32_t{}), 2048);
    EXPECT_EQ(read(corner + 24, int32_t{}), 1024);
  }
  EXPECT_EQ(found, 1);
}

TEST(GeometryEncoding, MoreFacesThanTheRecordHoldsIsRefused) {
  std::vector<engine::TMeshFace> faces(engine::MaxFaces + 1);
  EXPECT_THROW(EncodeGeometry(faces), ContentError);
  faces.pop_back();
  EXPECT_EQ(EncodeGeometry(faces).size(), sizeof(engine::TMesh));
}

}  // namespace
}  // namespace hm::content
