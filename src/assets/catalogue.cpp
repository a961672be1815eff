// The catalogue as one table of steps in load order, and the loading of each kind of step:
// raw pack entries, mesh entries (whose face count is checked against the entry), the glow
// table (and its sources by destination), camera path files and the two text models.
#include "assets/catalogue.h"

#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <variant>

#include "assets/pack_archive.h"
#include "common/diagnostics.h"
#include "engine/text_models.h"
#include "paths/camera_path.h"
#include "scenes/show_assets.h"

namespace hm::assets {
namespace {

using engine::TMesh;
using paths::TCameraPath;
using namespace hm::scenes;

// Both pack names are relative, so they are looked up from the folder the process is in when a
// step runs.
constexpr const char* G = "graphics.pck";   // pictures and texture maps
constexpr const char* M = "geometrys.pck";  // meshes and the glow table

// A pack entry stored as it comes, into a buffer of `capacity` bytes.
struct PackBytes {
  // Table entries hold only pointers, so the names must outlive the table, which string literals
  // do.
  const char* archive;
  const char* entry;
  void* destination;
  size_t capacity;
};

// A ".geometry" entry: a TMesh record byte for byte.
struct PackMesh {
  const char* archive;
  const char* entry;
  TMesh* mesh;
};

// The glow table's entry, stored as it comes; then its sources are found by destination.
struct PackGlowTable {
  const char* archive;
  const char* entry;
  effects::GlowTable* table;
  effects::GlowSources* sources;
};

// Read from a file of its own instead of a pack entry, so the step needs no archive name.
struct CameraPathFile {
  const char* file;
  TCameraPath* path;
};

// One mesh takes the whole model; the texture size and scale go to the text model loader along
// with the file name.
struct SkyModelFile {
  const char* file;
  TMesh* mesh;
  int32_t textureSize;  // texels across the map its TexelU/TexelV address
  float scale;          // positions are multiplied by it
};

// One file fills two meshes in a single step, so neither mesh has a step of its own.
struct TwoBlockModelFile {
  const char* file;
  TMesh* positions;
  TMesh* normals;
};

using Step = std::variant<PackBytes, PackMesh, PackGlowTable, CameraPathFile, SkyModelFile, TwoBlockModelFile>;

// Taking the buffer by reference keeps its full type, so sizeof gives the size of the whole
// object. An array passed by value would decay to a pointer, and the capacity would be that of a
// pointer.
template <typename Buffer>
constexpr Step Bytes(const char* archive, const char* entry, Buffer& buffer) {
  return PackBytes{archive, entry, &buffer, sizeof(Buffer)};
}
constexpr Step Mesh(const char* archive, const char* entry, TMesh& mesh) { return PackMesh{archive, entry, &mesh}; }
constexpr Step Path(const char* file, TCameraPath& path) { return CameraPathFile{file, &path}; }

// Steps run from top to bottom. The loading screen must stay first, because LoadLoadingScreen runs
// exactly the first step and LoadCatalogue runs the rest.
constexpr Step Catalogue[] = {
    Bytes(G, "loadscreen.frm", engine::VisibleFrame),
    PackGlowTable{M, "glower.geometry", &GlowTable, &GlowSources},
    Bytes(G, "lastscreen.frm", LastScreen),
    Mesh(M, "scene1.geometry", Scene1Mesh),
    Bytes(G, "scene1-map.frm", Scene1Map),
    Bytes(G, "scene1-sky.frm", Scene1Sky),
    Bytes(G, "scene1-hollowsky.frm", Scene1Caption),
    Mesh(M, "scene2.geometry", Scene2Mesh),
    Bytes(G, "scene2-map.frm", Scene2Map),
    Bytes(G, "scene2-sky.frm", Scene2Sky),
    Bytes(G, "scene2-skyport.frm", Scene2Caption),
    TwoBlockModelFile{"data/scene2add.obj", &Scene2AddMesh, &Scene2AddNormals},
    Path("data/scene2.camera", Scene2Path),
    SkyModelFile{"data/sky.obj", &SkyMesh, TextureSize, 1000.0f},
    Mesh(M, "scene4.geometry", Scene4Mesh),
    Mesh(M, "scene4add.geometry", Scene4AddMesh),
    Bytes(G, "scene4-map.frm", Scene4Map),
    Bytes(G, "scene4-mapadd.frm", Scene4AddMap),
    Bytes(G, "scene4-text.frm", Scene4Caption),
    Path("data/scene4.camera", Scene4Path),
    Bytes(G, "scene7-flare.frm", Scene7Flare),
    Bytes(G, "scene7-map1.frm", Scene7Map1),
    Bytes(G, "scene7-map2.frm", Scene7Map2),
    Bytes(G, "scene7-map3.frm", Scene7Map3),
    Mesh(M, "scene71.geometry", Scene7Mesh1),
    Mesh(M, "scene72.geometry", Scene7Mesh2),
    Mesh(M, "scene73.geometry", Scene7Mesh3),
    Bytes(G, "scene7-text.frm", Scene7Caption),
    Path("data/scene7.camera", Scene7Path),
    Bytes(G, "scene8-map.frm", Scene8Map),
    Bytes(G, "scene8-mapadd.frm", Scene8AddMap),
    Mesh(M, "scene8add.geometry", Scene8AddMesh),
    Mesh(M, "scene8.geometry", Scene8Mesh),
    Bytes(G, "scene8-text.frm", Scene8Caption),
    Path("data/scene8.camera", Scene8Path),
    Bytes(G, "scene9-map.frm", Scene9Map),
    Mesh(M, "scene9.geometry", Scene9Mesh),
    Bytes(G, "scene9-text.frm", Scene9Caption),
    Bytes(G, "scene9-gr.frm", Scene9Strips),
    Bytes(G, "scenea-flare.frm", SceneAFlare),
    Bytes(G, "scenea-map1.frm", SceneAMap1),
    Mesh(M, "scenea1.geometry", SceneAMesh1),
    Bytes(G, "scenea-map2.frm", SceneAMap2),
    Mesh(M, "scenea2.geometry", SceneAMesh2),
    Bytes(G, "scenea-text.frm", SceneACaption),
    Bytes(G, "sceneb-map.frm", SceneBMap),
    Mesh(M, "sceneb.geometry", SceneBMesh),
    Bytes(G, "sceneb-mapv.frm", SceneBGliderMap),
    Mesh(M, "scenebv.geometry", SceneBGliderMesh),
    Mesh(M, "scenebc.geometry", SceneBOccluderMesh),
    Path("data/sceneb.camera", SceneBPath),
    Bytes(G, "scene0-sharp.frm", Scene0Sharp),
    Bytes(G, "scene0-fuzz.frm", Scene0Fuzz),
    Bytes(G, "scene0-norm.frm", Scene0Norm),
};
// Stops the build when a step is added or dropped without this number being changed too: one step
// for the loading screen and 53 after it.
static_assert(std::size(Catalogue) == 54);

// The face count leads the record and the faces follow it, so an entry with n whole faces is
// MeshHeaderBytes + n * FaceBytes long.
constexpr size_t MeshHeaderBytes = sizeof(int32_t);
constexpr size_t FaceBytes = sizeof(engine::TMeshFace);

// Keeps a mesh's face count inside both the record and the faces its entry holds.
void CheckFaceCount(const PackMesh& step, size_t entrySize) {
  TMesh& mesh = *step.mesh;
  const std::string where = std::string(step.archive) + ":" + step.entry;
  // The size is tested before the subtraction because both are unsigned: 2 - 4 would wrap to a
  // huge number. The division drops a face cut off at the end, so a header followed by two and a
  // half faces gives 2.
  const int32_t held = entrySize < MeshHeaderBytes ? 0 : static_cast<int32_t>((entrySize - MeshHeaderBytes) / FaceBytes);
  // Tested first, because with fewer bytes than the header mesh.Count is not wholly from this
  // entry, and the later branches would judge a meaningless number.
  if (entrySize < MeshHeaderBytes) {
    common::Warn(where + ": " + std::to_string(entrySize) + " bytes hold no face count; the mesh is empty");
    mesh.Count = 0;
  } else if (mesh.Count < 0) {
    common::Warn(where + ": a face count of " + std::to_string(mesh.Count) + "; the mesh is empty");
    mesh.Count = 0;
  } else if (mesh.Count > engine::MaxFaces) {
    // The count falls back to the faces really held, not to MaxFaces, since the entry may be much
    // shorter than the record.
    common::Warn(where + ": " + std::to_string(mesh.Count) + " faces exceed the capacity of " +
                 std::to_string(engine::MaxFaces) + "; the first " + std::to_string(held) + " are used");
    mesh.Count = held;
  } else if (mesh.Count > held) {
    // Unpack writes just the entry's bytes, so faces past them are whatever the buffer had before.
    // With a count of 500 and 480 faces held, faces 480 to 499 would be such leftovers, so the
    // count becomes 480. A count below the held number stays, and the extra faces go unused.
    common::Warn(where + ": the entry holds " + std::to_string(held) + " of its " + std::to_string(mesh.Count) +
                 " faces; the first " + std::to_string(held) + " are used");
    mesh.Count = held;
  }
}

// The result can be dropped: Unpack has already warned and left the buffer alone.
void Load(const PackBytes& step) { Unpack(step.archive, step.entry, step.destination, step.capacity); }

void Load(const PackMesh& step) {
  size_t entrySize = 0;
  // The check runs only after a successful unpack. After a failure entrySize is still 0, and
  // checking would empty a mesh that should stay as it was.
  if (Unpack(step.archive, step.entry, step.mesh, sizeof(TMesh), &entrySize)) CheckFaceCount(step, entrySize);
}

void Load(const PackGlowTable& step) {
  // The sources are rebuilt whether or not the unpack succeeded, so they match the table's present
  // contents in either case.
  Unpack(step.archive, step.entry, step.table, sizeof(effects::GlowTable));
  *step.sources = effects::GlowSourcesOf(*step.table);
}

void Load(const CameraPathFile& step) { paths::LoadCameraPath(step.file, *step.path); }

void Load(const SkyModelFile& step) { engine::LoadTextModel(*step.mesh, step.file, step.textureSize, step.scale); }

void Load(const TwoBlockModelFile& step) { engine::LoadObjModel(*step.positions, *step.normals, step.file); }

// The visitor picks the Load overload by the step's type, so a new kind of step does not compile
// until it has one.
void Run(std::span<const Step> steps) {
  for (const Step& step : steps) std::visit([](const auto& s) { Load(s); }, step);
}

// Clears the full capacity, not just the length of the last entry, so nothing from an earlier load
// remains.
void Clear(const PackBytes& step) { std::memset(step.destination, 0, step.capacity); }
void Clear(const PackMesh& step) { std::memset(step.mesh, 0, sizeof(TMesh)); }
// The sources are reset directly, not derived from the zeroed table as loading would do.
void Clear(const PackGlowTable& step) {
  std::memset(step.table, 0, sizeof(effects::GlowTable));
  *step.sources = {};
}
void Clear(const CameraPathFile& step) { std::memset(step.path, 0, sizeof(TCameraPath)); }
void Clear(const SkyModelFile& step) { std::memset(step.mesh, 0, sizeof(TMesh)); }
void Clear(const TwoBlockModelFile& step) {
  std::memset(step.positions, 0, sizeof(TMesh));
  std::memset(step.normals, 0, sizeof(TMesh));
}

}  // namespace

void LoadLoadingScreen() { Run(std::span(Catalogue).first(1)); }

// Skips the first step, so running this does not unpack the loading screen again.
void LoadCatalogue() { Run(std::span(Catalogue).subspan(1)); }

// Goes over the whole table, first step included, and needs a Clear overload for each kind of step
// just as Run needs a Load.
void ClearCatalogueBuffers() {
  for (const Step& step : Catalogue) std::visit([](const auto& s) { Clear(s); }, step);
}

}  // namespace hm::assets
