// The show's loaded assets: every picture, texture map, mesh, flare image, glow table and
// camera path, each in a static buffer of its own. The asset catalogue (assets/catalogue)
// fills them once at start-up; afterwards the scenes only read them, except for the
// position and size of the two flares. A buffer whose asset is missing stays all zero;
// assets::ClearCatalogueBuffers() zeroes them all again (tests).
// All pictures and maps are 8-bit brightness levels under the show's grey palette.
#pragma once

#include <array>
#include <cstdint>

#include "effects/glow.h"
#include "engine/flare_record.h"
#include "engine/frame_buffers.h"
#include "engine/mesh.h"
#include "paths/camera_path.h"

namespace hm::scenes {

// Kinds of buffer, with their sizes.
inline constexpr int TextureSize = 2048;  // texels across and down a map
// A texture map: texel (column c, row r) at r * 2048 + c, no wrapping. 4194304 bytes.
using TTextureMap = std::array<uint8_t, TextureSize * TextureSize>;
// A 640x352 picture, rows of 640 from the top, like the WorkBuffer. 225280 bytes.
using TFullPicture = std::array<uint8_t, engine::WorkPixels>;
// A caption strip: 640x64, rows of 640 from the top, 0 transparent. 40960 bytes.
inline constexpr int CaptionHeight = 64;
using TCaptionStrip = std::array<uint8_t, engine::FrameWidth * CaptionHeight>;
// Ten caption-sized pictures one after another. 409600 bytes.
inline constexpr int StripSetSize = 10;
using TStripSet = std::array<TCaptionStrip, StripSetSize>;

static_assert(sizeof(TTextureMap) == 4194304);
static_assert(sizeof(TFullPicture) == 225280);
static_assert(sizeof(TCaptionStrip) == 40960);
static_assert(sizeof(TStripSet) == 409600);
static_assert(sizeof(effects::GlowTable) == 1802240);  // the glow table, pairs of work-buffer offsets

// The loading screen goes straight into engine::VisibleFrame.

// Shared by several scenes.
extern effects::GlowTable GlowTable;      // "glower.geometry": the glow's pixel pairs (ApplyGlow skips bad offsets)
extern effects::GlowSources GlowSources;  // GlowTable's sources by destination, found when it is loaded (empty if its pairs must run in order)
extern engine::TMesh SkyMesh;         // "data/sky.obj": the sky dome, positions x1000, texels of a 2048 map
extern TFullPicture LastScreen;       // "lastscreen.frm": the finale's closing picture

// Scene 0, the opening.
extern TFullPicture Scene0Sharp;      // "scene0-sharp.frm": the mask, 176 rows of 1280 that scroll and wrap
extern TFullPicture Scene0Fuzz;       // "scene0-fuzz.frm": the brighter, softer core added in the band
extern TFullPicture Scene0Norm;       // "scene0-norm.frm": the picture revealed by the band

// Scene 1.
extern engine::TMesh Scene1Mesh;      // "scene1.geometry"
extern TTextureMap Scene1Map;         // "scene1-map.frm"
extern TTextureMap Scene1Sky;         // "scene1-sky.frm": the sky picture over SkyMesh
extern TCaptionStrip Scene1Caption;   // "scene1-hollowsky.frm"

// Scene 2.
extern engine::TMesh Scene2Mesh;      // "scene2.geometry"
extern TTextureMap Scene2Map;         // "scene2-map.frm"
extern TTextureMap Scene2Sky;         // "scene2-sky.frm": also the sky of scenes 8 and b
extern TCaptionStrip Scene2Caption;   // "scene2-skyport.frm"
extern engine::TMesh Scene2AddMesh;   // "data/scene2add.obj", first block: the chrome object's positions
extern engine::TMesh Scene2AddNormals;  // second block: its corner normals, in the same face order
extern paths::TCameraPath Scene2Path;   // "data/scene2.camera"

// Scene 4.
extern engine::TMesh Scene4Mesh;      // "scene4.geometry"
extern engine::TMesh Scene4AddMesh;   // "scene4add.geometry"
extern TTextureMap Scene4Map;         // "scene4-map.frm"
extern TTextureMap Scene4AddMap;      // "scene4-mapadd.frm"
extern TCaptionStrip Scene4Caption;   // "scene4-text.frm"
extern paths::TCameraPath Scene4Path;   // "data/scene4.camera"

// Scene 7.
extern engine::TFlare Scene7Flare;    // "scene7-flare.frm" into its image; also the light of scenes 8 and b
extern TTextureMap Scene7Map1;        // "scene7-map1.frm"
extern TTextureMap Scene7Map2;        // "scene7-map2.frm"
extern TTextureMap Scene7Map3;        // "scene7-map3.frm"
extern engine::TMesh Scene7Mesh1;     // "scene71.geometry"
extern engine::TMesh Scene7Mesh2;     // "scene72.geometry"
extern engine::TMesh Scene7Mesh3;     // "scene73.geometry"
extern TCaptionStrip Scene7Caption;   // "scene7-text.frm"
extern paths::TCameraPath Scene7Path;   // "data/scene7.camera"

// Scene 8.
extern TTextureMap Scene8Map;         // "scene8-map.frm"
extern TTextureMap Scene8AddMap;      // "scene8-mapadd.frm"
extern engine::TMesh Scene8AddMesh;   // "scene8add.geometry"
extern engine::TMesh Scene8Mesh;      // "scene8.geometry"
extern TCaptionStrip Scene8Caption;   // "scene8-text.frm"
extern paths::TCameraPath Scene8Path;   // "data/scene8.camera"

// Scene 9.
extern TTextureMap Scene9Map;         // "scene9-map.frm"
extern engine::TMesh Scene9Mesh;      // "scene9.geometry"
extern TCaptionStrip Scene9Caption;   // "scene9-text.frm"
extern TStripSet Scene9Strips;        // "scene9-gr.frm": the ten credit pictures

// Scene a.
extern engine::TFlare SceneAFlare;    // "scenea-flare.frm" into its image
extern TTextureMap SceneAMap1;        // "scenea-map1.frm"
extern engine::TMesh SceneAMesh1;     // "scenea1.geometry"
extern TTextureMap SceneAMap2;        // "scenea-map2.frm"
extern engine::TMesh SceneAMesh2;     // "scenea2.geometry"
extern TCaptionStrip SceneACaption;   // "scenea-text.frm"

// Scene b.
extern TTextureMap SceneBMap;             // "sceneb-map.frm"
extern engine::TMesh SceneBMesh;          // "sceneb.geometry": the scenery
extern TTextureMap SceneBGliderMap;       // "sceneb-mapv.frm"
extern engine::TMesh SceneBGliderMesh;    // "scenebv.geometry": the model that glides in a file of ten
extern engine::TMesh SceneBOccluderMesh;  // "scenebc.geometry": drawn into the depth buffer only
extern paths::TCameraPath SceneBPath;     // "data/sceneb.camera"

// Puts the flares' placements (X, Y, Z, Size, which the scenes set before every draw) back
// to their start-up zeros.
void ResetFlarePlacements();

}  // namespace hm::scenes
