// The generator's files read back through the show's own loaders: the sky and two-block
// text models, camera paths, pack entries, and the whole default content loaded by the
// catalogue without a single warning.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "common/extended.h"
#include "assets/catalogue.h"
#include "assets/pack_archive.h"
#include "kit/camera_poses.h"
#include "content_folder.h"
#include "engine/frame_buffers.h"
#include "engine/text_models.h"
#include "show/glow_table.h"
#include "loader_test_support.h"
#include "show/loading_screen.h"
#include "kit/mesh_builder.h"
#include "kit/pack_writer.h"
#include "paths/camera_path.h"
#include "scenes/show_assets.h"
#include "show/sky_dome.h"
#include "kit/text_formats.h"

namespace hm::content {
namespace {

using test_files::CapturedWarnings;
using test_files::TempFolder;
namespace fs = std::filesystem;

// Compares the bytes, so it is stricter than ==: 0.0 and -0.0 differ here, and a float that comes
// back from text one unit off in its last place fails.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, 4) == 0; }

TEST(ContentRoundTrip, SkyDomeLoadsAsWritten) {
  TempFolder folder("content-sky");
  const SkyObject dome = SkyDome();
  const std::string file = folder.Write("sky.obj", FormatSkyModel({dome}));
  // The record has room for MaxFaces faces of 88 bytes each whatever its Count, so it is kept off
  // the stack.
  auto mesh = std::make_unique<engine::TMesh>();
  CapturedWarnings warnings;
  // The last two arguments reappear in the checks below: texels are 2048 times U and V, positions
  // 1000 times those in the file.
  engine::LoadTextModel(*mesh, file.c_str(), 2048, 1000.0f);
  EXPECT_TRUE(warnings.lines.empty());
  ASSERT_EQ(mesh->Count, static_cast<int32_t>(dome.faces.size()));
  for (size_t f = 0; f < dome.faces.size(); ++f) {
    for (int k = 0; k < 3; ++k) {
      // The dome's faces index shared vertices, while the mesh holds a copy per corner, so face
      // order and corner order must both survive the trip.
      const SkyVertex& v = dome.vertices[dome.faces[f][k]];
      const engine::TMeshVertex& c = mesh->Faces[f].Corner[k];
      // The product is formed in Extended and narrowed to float at the end; with a bit comparison,
      // a different rounding on the way could fail the test.
      ASSERT_TRUE(SameBits(c.X, static_cast<float>(static_cast<hm::common::Extended>(v.x) * 1000.0f)));
      // The loader turns the vertical axis over: 0.5 in the file becomes -500, and 0 becomes -0.0,
      // which SameBits tells apart from 0.0.
      ASSERT_TRUE(SameBits(c.Y, static_cast<float>(-(static_cast<hm::common::Extended>(v.y) * 1000.0f))));
      ASSERT_TRUE(SameBits(c.Z, static_cast<float>(static_cast<hm::common::Extended>(v.z) * 1000.0f)));
      ASSERT_TRUE(SameBits(c.U, v.u));
      ASSERT_TRUE(SameBits(c.V, v.v));
      // In the default rounding mode nearbyint takes halves to the even neighbour: 0.5 gives 0 and
      // 1.5 gives 2, where std::round would give 1 and 2.
      ASSERT_EQ(c.TexelU, static_cast<int32_t>(std::nearbyint(2048.0f * v.u)));
      ASSERT_EQ(c.TexelV, static_cast<int32_t>(std::nearbyint(2048.0f * v.v)));
    }
  }
}

TEST(ContentRoundTrip, TwoBlockModelLoadsAsWritten) {
  TempFolder folder("content-two-block");
  // 0.1f and 1/3 have no short decimal form that is exact, so they come back bit for bit only if
  // the text carries enough digits.
  const VectorBlock positions{{{0.1f, -300.25f, 7}, {1e-3f, 2, -3}, {-5.5f, 0, 1.0f / 3}}, {{0, 1, 2}, {2, 1, 0}}};
  // The faces index differently from those of the positions: corner 0 of face 0 takes position 0
  // but normal 1, (0.6, 0.8, 0). A loader using one index list for both blocks would fail.
  const VectorBlock normals{{{0, -1, 0}, {0.6f, 0.8f, 0}, {0, 0, 1}}, {{1, 1, 2}, {0, 2, 1}}};
  const std::string file = folder.Write("model.obj", FormatTwoBlockModel(positions, normals));
  auto a = std::make_unique<engine::TMesh>(), b = std::make_unique<engine::TMesh>();
  engine::LoadObjModel(*a, *b, file.c_str());
  ASSERT_EQ(a->Count, 2);
  ASSERT_EQ(b->Count, 2);
  for (int f = 0; f < 2; ++f) {
    for (int k = 0; k < 3; ++k) {
      const Vec3 p = positions.vectors[positions.faces[f][k]], n = normals.vectors[normals.faces[f][k]];
      const engine::TMeshVertex &pa = a->Faces[f].Corner[k], &nb = b->Faces[f].Corner[k];
      // Unlike the sky model, nothing is scaled or turned over here: -300.25 stays -300.25.
      EXPECT_TRUE(SameBits(pa.X, p.x) && SameBits(pa.Y, p.y) && SameBits(pa.Z, p.z)) << f << k;
      EXPECT_TRUE(SameBits(nb.X, n.x) && SameBits(nb.Y, n.y) && SameBits(nb.Z, n.z)) << f << k;
    }
  }
}

TEST(ContentRoundTrip, CameraPathLoadsAsWritten) {
  TempFolder folder("content-path");
  const std::vector<engine::TCameraPose> keys =
      LookAtPath({{{0, -400, -4000}, {0, -2000, 0}}, {{10.5f, 3, 7}, {1000, -100, 3}}, {{1, 2, 3}, {-3, 2, -1}, 0.2f}});
  const std::string file = folder.Write("path.camera", FormatCameraPath(keys));
  auto path = std::make_unique<paths::TCameraPath>();
  paths::LoadCameraPath(file.c_str(), *path);
  ASSERT_EQ(path->Count, 3);
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(std::memcmp(&path->Keys[i], &keys[i], sizeof(engine::TCameraPose)), 0) << i;
}

TEST(ContentRoundTrip, PackEntriesUnpackByteForByte) {
  TempFolder folder("content-pack");
  const fs::path archive = folder.Path() / "test.pck";
  MeshBuilder mesh;
  mesh.AddBox({0, 0, 0}, {1, 2, 3}, AtlasRect{});
  const Bytes geometry = EncodeGeometry(mesh.Faces());
  const Bytes glow = GlowTableBytes(GlowPairs());
  PackWriter writer(archive);
  writer.Add("box.geometry", geometry);
  writer.Add("glower.geometry", glow);
  // The archive has to be closed before Unpack opens it by its path below.
  writer.Close();

  auto record = std::make_unique<engine::TMesh>();
  size_t size = 0;
  // The buffer may be larger than the entry: 12 faces fill 4 + 88 * 12 = 1060 bytes at the start
  // of the record, and size reports how many were unpacked.
  ASSERT_TRUE(assets::Unpack(archive.c_str(), "box.geometry", record.get(), sizeof(engine::TMesh), &size));
  EXPECT_EQ(size, geometry.size());
  EXPECT_EQ(record->Count, 12);
  EXPECT_EQ(std::memcmp(record.get(), geometry.data(), geometry.size()), 0);
  std::vector<uint8_t> table(glow.size());
  ASSERT_TRUE(assets::Unpack(archive.c_str(), "glower.geometry", table.data(), table.size(), &size));
  EXPECT_EQ(table, glow);
}

// The default content that the build wrote: the catalogue loads all of it quietly.
TEST(ContentRoundTrip, TheShowLoadsTheDefaultContentWithoutAWarning) {
  const fs::path start = fs::current_path();
  // The meshes, paths and frames are globals, so they are emptied first; otherwise the counts
  // below could come from an earlier load.
  assets::ClearCatalogueBuffers();
  CapturedWarnings warnings;
  // The working directory belongs to the whole process, so it is put back straight after loading,
  // before any check runs.
  fs::current_path(HOLLOWMERE_CONTENT_DIR);
  assets::LoadLoadingScreen();
  assets::LoadCatalogue();
  fs::current_path(start);
  for (const std::string& line : warnings.lines) ADD_FAILURE() << line;
  // Compared only after the catalogue has loaded too, so this also shows that LoadCatalogue leaves
  // the visible frame alone.
  const Bytes screen = ToBytes(LoadingScreenPicture());
  EXPECT_EQ(std::memcmp(engine::VisibleFrame.data(), screen.data(), screen.size()), 0);
  // Each band between neighbouring rings has two triangles per segment: 8 segments and 4 rings
  // would give 2 * 8 * 3 = 48 faces.
  EXPECT_EQ(scenes::SkyMesh.Count, 2 * kSkySegments * (kSkyRings - 1));
  EXPECT_GE(scenes::Scene2Path.Count, 3);
  EXPECT_GT(scenes::Scene2AddMesh.Count, 0);
  EXPECT_EQ(scenes::Scene2AddNormals.Count, scenes::Scene2AddMesh.Count);
  // Its glow reads every source before brightening it and brightens each pixel once, so it
  // is painted from its sources.
  EXPECT_EQ(scenes::GlowSources.sourceOf.size(), std::size_t{engine::WorkPixels});
  // Leaves nothing loaded for later tests, and shows that clearing drops the glow's source list as
  // well.
  assets::ClearCatalogueBuffers();
  EXPECT_TRUE(scenes::GlowSources.sourceOf.empty());
}

}  // namespace
}  // namespace hm::content
