// The asset catalogue: every one of the 47 pack entries lands whole in its own buffer of the
// catalogue's capacity, the loading screen before the rest; the five paths and two models
// are read from data/; missing archives leave everything zero with one warning each; mesh
// face counts are kept inside their record and their entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "engine/frame_buffers.h"
#include "scenes/show_assets.h"
#include "shell/startup.h"
#include "loader_test_support.h"

namespace hm::assets {
namespace {

namespace fs = std::filesystem;
using namespace hm::scenes;
using hm::test_files::CapturedWarnings;
using hm::test_files::TempFolder;
using hm::test_files::WriteZip;
using hm::test_files::ZipEntry;

// The rows of Assets must use G and M themselves: LoadsEveryAssetIntoItsOwnBuffer picks the
// archive by comparing pointers, not text. Both names are relative, so the tests write and read
// them in the fixture's temporary folder.
constexpr const char* G = "graphics.pck";
constexpr const char* M = "geometrys.pck";

// Capacities of the kinds of asset, in bytes.
constexpr size_t LoadingScreen = 307200, FullPicture = 225280, Caption = 40960, StripSet = 409600,
                 Map = 4194304, Mesh = 1144004, Flare = 65552, Glow = 1802240;

// One expected destination. The buffer is untyped because pictures, maps and meshes are checked
// alike, by their raw bytes. A row's position matters too: Start and Last derive the entry's
// marker bytes from it.
struct Asset {
  const char* archive;
  const char* entry;
  void* buffer;
  size_t capacity;
};

// The catalogue's pack entries in load order, with where each one must land.
const Asset Assets[] = {
    {G, "loadscreen.frm", engine::VisibleFrame.data(), LoadingScreen},
    {M, "glower.geometry", &GlowTable, Glow},
    {G, "lastscreen.frm", &LastScreen, FullPicture},
    {M, "scene1.geometry", &Scene1Mesh, Mesh},
    {G, "scene1-map.frm", &Scene1Map, Map},
    {G, "scene1-sky.frm", &Scene1Sky, Map},
    {G, "scene1-hollowsky.frm", &Scene1Caption, Caption},
    {M, "scene2.geometry", &Scene2Mesh, Mesh},
    {G, "scene2-map.frm", &Scene2Map, Map},
    {G, "scene2-sky.frm", &Scene2Sky, Map},
    {G, "scene2-skyport.frm", &Scene2Caption, Caption},
    {M, "scene4.geometry", &Scene4Mesh, Mesh},
    {M, "scene4add.geometry", &Scene4AddMesh, Mesh},
    {G, "scene4-map.frm", &Scene4Map, Map},
    {G, "scene4-mapadd.frm", &Scene4AddMap, Map},
    {G, "scene4-text.frm", &Scene4Caption, Caption},
    {G, "scene7-flare.frm", &Scene7Flare, Flare},
    {G, "scene7-map1.frm", &Scene7Map1, Map},
    {G, "scene7-map2.frm", &Scene7Map2, Map},
    {G, "scene7-map3.frm", &Scene7Map3, Map},
    {M, "scene71.geometry", &Scene7Mesh1, Mesh},
    {M, "scene72.geometry", &Scene7Mesh2, Mesh},
    {M, "scene73.geometry", &Scene7Mesh3, Mesh},
    {G, "scene7-text.frm", &Scene7Caption, Caption},
    {G, "scene8-map.frm", &Scene8Map, Map},
    {G, "scene8-mapadd.frm", &Scene8AddMap, Map},
    {M, "scene8add.geometry", &Scene8AddMesh, Mesh},
    {M, "scene8.geometry", &Scene8Mesh, Mesh},
    {G, "scene8-text.frm", &Scene8Caption, Caption},
    {G, "scene9-map.frm", &Scene9Map, Map},
    {M, "scene9.geometry", &Scene9Mesh, Mesh},
    {G, "scene9-text.frm", &Scene9Caption, Caption},
    {G, "scene9-gr.frm", &Scene9Strips, StripSet},
    {G, "scenea-flare.frm", &SceneAFlare, Flare},
    {G, "scenea-map1.frm", &SceneAMap1, Map},
    {M, "scenea1.geometry", &SceneAMesh1, Mesh},
    {G, "scenea-map2.frm", &SceneAMap2, Map},
    {M, "scenea2.geometry", &SceneAMesh2, Mesh},
    {G, "scenea-text.frm", &SceneACaption, Caption},
    {G, "sceneb-map.frm", &SceneBMap, Map},
    {M, "sceneb.geometry", &SceneBMesh, Mesh},
    {G, "sceneb-mapv.frm", &SceneBGliderMap, Map},
    {M, "scenebv.geometry", &SceneBGliderMesh, Mesh},
    {M, "scenebc.geometry", &SceneBOccluderMesh, Mesh},
    {G, "scene0-sharp.frm", &Scene0Sharp, FullPicture},
    {G, "scene0-fuzz.frm", &Scene0Fuzz, FullPicture},
    {G, "scene0-norm.frm", &Scene0Norm, FullPicture},
};
// With 47 rows the first bytes run from 1 to 47 and the last bytes from 0xC0 to 0xEE, so each
// marker is distinct and none is zero. From a 65th row on, Last would wrap round to 0 and look
// like an untouched buffer.
static_assert(std::size(Assets) == 47);

// The first four bytes of entry i (for a mesh, a small face count) and its last byte.
std::string Start(size_t i) { return {static_cast<char>(i + 1), 0, 0, 0}; }
char Last(size_t i) { return static_cast<char>(0xC0 + i); }

// The length comes from the string, not from a terminator, so the three zero bytes of Start(i) are
// compared as well.
bool StartsWith(const void* buffer, const std::string& start) {
  return std::memcmp(buffer, start.data(), start.size()) == 0;
}

bool AllZero(const void* buffer, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  return std::all_of(bytes, bytes + size, [](unsigned char b) { return b == 0; });
}

// Runs in a fresh folder as the working directory, with every catalogue buffer zero.
class CatalogueTest : public ::testing::Test {
 protected:
  // The buffers are globals that outlive a test, hence the clearing before and after each one.
  void SetUp() override {
    ClearCatalogueBuffers();
    fs::current_path(folder.Path());
  }
  // Steps out of the temporary folder before the fixture's members, the folder among them, are
  // destroyed.
  void TearDown() override {
    fs::current_path(startFolder);
    ClearCatalogueBuffers();
  }
  // Text files in data/, each with something to recognise it by.
  void WriteTextFiles() {
    // In the order of the paths array in LoadsEveryAssetIntoItsOwnBuffer. File p holds 3 + p keys
    // and key k starts with 10 * p + k: scene7 (p = 2) has five keys that start with 20 to 24, so
    // both a swapped file and a swapped key show.
    const char* paths[] = {"scene2", "scene4", "scene7", "scene8", "sceneb"};
    for (int p = 0; p < 5; ++p) {
      std::string text = std::to_string(3 + p) + "\n";
      for (int k = 0; k < 3 + p; ++k) text += std::to_string(10 * p + k) + " 0 0 0 0 0\n";
      folder.Write(std::string("data/") + paths[p] + ".camera", text);
    }
    // The sky file opens with a name line, which scene2add.obj does not have. It holds one vertex,
    // one face and one texture coordinate.
    folder.Write("data/sky.obj", "sky\n1\n1 2 3\n1\n0 0 0 0\n0.5 0.25\n");
    // Two face lists in one file: one vertex with two faces for the mesh, then one normal with
    // three faces. The differing counts tell the two apart.
    folder.Write("data/scene2add.obj", "1\n1 2 3\n2\n0 0 0 0\n0 0 0 0\n1\n4 5 6\n3\n0 0 0 0\n0 0 0 0\n0 0 0 0\n");
  }
  // Captured while the fixture is constructed, before SetUp changes the working directory.
  fs::path startFolder = fs::current_path();
  TempFolder folder{"catalogue"};
  CapturedWarnings warnings;
};

// The folder is empty here, so every file that start-up asks for is missing, not just the
// archives.
TEST_F(CatalogueTest, StartUpCompletesWithBothArchivesMissing) {
  shell::StartShow({});
  for (const Asset& asset : Assets) EXPECT_TRUE(AllZero(asset.buffer, asset.capacity)) << asset.entry;
  EXPECT_EQ(SkyMesh.Count, 0);
  EXPECT_EQ(Scene2Path.Count, 0);
  EXPECT_EQ(warnings.Containing("graphics.pck: cannot be opened"), 1);
  EXPECT_EQ(warnings.Containing("geometrys.pck: cannot be opened"), 1);
  // And each text file, the palette bitmap and the music once.
  EXPECT_EQ(warnings.Containing(": cannot be opened"), 2 + 7 + 2);
}

// Each entry is exactly as long as its buffer and marked at both ends, so a short read, a wrong
// destination or an overlap with another buffer changes a marker.
TEST_F(CatalogueTest, LoadsEveryAssetIntoItsOwnBuffer) {
  std::vector<ZipEntry> graphics, geometry;
  for (size_t i = 0; i < std::size(Assets); ++i) {
    std::string bytes(Assets[i].capacity, '\0');
    bytes.replace(0, 4, Start(i));
    bytes.back() = Last(i);
    (Assets[i].archive == G ? graphics : geometry).push_back({Assets[i].entry, std::move(bytes)});
  }
  ASSERT_EQ(graphics.size(), 31u);
  ASSERT_EQ(geometry.size(), 16u);
  ASSERT_TRUE(WriteZip(G, graphics));
  ASSERT_TRUE(WriteZip(M, geometry));
  // The contents are on disk by now; clearing frees the copies, of which each map alone takes 4
  // MB.
  graphics.clear();
  geometry.clear();
  WriteTextFiles();

  LoadLoadingScreen();
  EXPECT_TRUE(StartsWith(engine::VisibleFrame.data(), Start(0)));
  // No entry starts with a zero byte, so a zero here means that the loading screen's step has not
  // touched this buffer.
  for (size_t i = 1; i < std::size(Assets); ++i) EXPECT_EQ(*static_cast<char*>(Assets[i].buffer), 0) << i;

  LoadCatalogue();
  // Starts at 0 again: the loading screen must still be whole in VisibleFrame after the rest has
  // been loaded.
  for (size_t i = 0; i < std::size(Assets); ++i) {
    SCOPED_TRACE(Assets[i].entry);
    EXPECT_TRUE(StartsWith(Assets[i].buffer, Start(i)));
    EXPECT_EQ(static_cast<char*>(Assets[i].buffer)[Assets[i].capacity - 1], Last(i));
  }
  // The marker doubles as the face count: row 20 starts with the bytes 21, 0, 0, 0. That is far
  // below the 13000 faces a mesh can hold, so the count is kept as it is.
  EXPECT_EQ(Scene7Mesh1.Count, 21);  // the 21st entry
  const paths::TCameraPath* paths[] = {&Scene2Path, &Scene4Path, &Scene7Path, &Scene8Path, &SceneBPath};
  for (int p = 0; p < 5; ++p) {
    EXPECT_EQ(paths[p]->Count, 3 + p);
    // The second key: for scene8 (p = 3) it is 31.
    EXPECT_EQ(paths[p]->Keys[1].PosX, 10.0f * p + 1);
  }
  ASSERT_EQ(SkyMesh.Count, 1);
  // From the vertex 1 2 3, the 2 is the number that ends up in X here. TexelV below is 0.25 *
  // 2048.
  EXPECT_EQ(SkyMesh.Faces[0].Corner[0].X, 2000.0f);  // scale 1000
  EXPECT_EQ(SkyMesh.Faces[0].Corner[0].TexelV, 512);  // a 2048 map
  EXPECT_EQ(Scene2AddMesh.Count, 2);
  // The last face of each list is checked. The vertex's 2 comes out negated, while the normal's 5
  // keeps its sign.
  EXPECT_EQ(Scene2AddMesh.Faces[1].Corner[0].Y, -2.0f);
  EXPECT_EQ(Scene2AddNormals.Count, 3);
  EXPECT_EQ(Scene2AddNormals.Faces[2].Corner[0].Y, 5.0f);
  // The message is evaluated only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(warnings.lines.empty()) << warnings.lines.front();
}

TEST_F(CatalogueTest, MeshFaceCountsStayInsideRecordAndEntry) {
  // Builds an entry of `bytes` bytes, zero but for the count. An entry shorter than four bytes
  // gets only as much of the count as fits.
  auto mesh = [](int32_t count, size_t bytes) {
    std::string entry(bytes, '\0');
    std::memcpy(entry.data(), &count, std::min<size_t>(bytes, 4));
    return entry;
  };
  // A full mesh is 4 + 88 * 13000 = 1144004 bytes. The second entry has room for 50 faces and 87
  // of the 88 bytes of another, so a partial face must not be counted. The last one is exactly
  // full and must pass unchanged.
  ASSERT_TRUE(WriteZip(M, {{"scene71.geometry", mesh(14000, Mesh)},
                           {"scene72.geometry", mesh(100, 4 + 88 * 50 + 87)},
                           {"scene73.geometry", mesh(-5, Mesh)},
                           {"scene8.geometry", mesh(7, 2)},
                           {"scene9.geometry", mesh(13000, Mesh + 1)},
                           {"scenea1.geometry", mesh(13000, Mesh)}}));
  // The graphics archive and the text files are missing in this test and warn too, so the checks
  // below look for particular lines instead of counting them all.
  LoadCatalogue();
  EXPECT_EQ(Scene7Mesh1.Count, 13000);
  EXPECT_EQ(Scene7Mesh2.Count, 50);
  EXPECT_EQ(Scene7Mesh3.Count, 0);
  EXPECT_EQ(Scene8Mesh.Count, 0);
  EXPECT_EQ(Scene9Mesh.Count, 0);  // refused whole
  EXPECT_EQ(SceneAMesh1.Count, 13000);
  const std::string expected[] = {
      "hollowmere: geometrys.pck:scene71.geometry: 14000 faces exceed the capacity of 13000; the first 13000 are used",
      "hollowmere: geometrys.pck:scene72.geometry: the entry holds 50 of its 100 faces; the first 50 are used",
      "hollowmere: geometrys.pck:scene73.geometry: a face count of -5; the mesh is empty",
      "hollowmere: geometrys.pck:scene8.geometry: 2 bytes hold no face count; the mesh is empty",
      "hollowmere: geometrys.pck:scene9.geometry: 1144005 bytes exceed the capacity of 1144004; the entry is "
      "refused and its buffer left as it was",
  };
  for (const std::string& line : expected) EXPECT_EQ(warnings.Containing(line), 1) << line;
  EXPECT_EQ(warnings.Containing("scenea1.geometry"), 0);
}

}  // namespace
}  // namespace hm::assets
