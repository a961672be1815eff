// Storage of the show's loaded assets, zero until the catalogue fills it.
#include "scenes/show_assets.h"

#include <initializer_list>

namespace hm::scenes {

// Holds the show's assets as globals with static storage, so the big arrays stay off the stack and
// last until the program ends, with nothing to free. The sixteen texture maps alone take 16 *
// 4194304 = 67108864 bytes.
effects::GlowTable GlowTable{};
effects::GlowSources GlowSources{};
engine::TMesh SkyMesh{};
TFullPicture LastScreen{};

// Scene0Sharp fits the common picture type although it is read in rows of 1280: 176 * 1280 = 352 *
// 640 = 225280 bytes.
TFullPicture Scene0Sharp{}, Scene0Fuzz{}, Scene0Norm{};

engine::TMesh Scene1Mesh{};
TTextureMap Scene1Map{}, Scene1Sky{};
TCaptionStrip Scene1Caption{};

engine::TMesh Scene2Mesh{};
TTextureMap Scene2Map{}, Scene2Sky{};
TCaptionStrip Scene2Caption{};
engine::TMesh Scene2AddMesh{}, Scene2AddNormals{};
paths::TCameraPath Scene2Path{};

engine::TMesh Scene4Mesh{}, Scene4AddMesh{};
TTextureMap Scene4Map{}, Scene4AddMap{};
TCaptionStrip Scene4Caption{};
paths::TCameraPath Scene4Path{};

engine::TFlare Scene7Flare{};
TTextureMap Scene7Map1{}, Scene7Map2{}, Scene7Map3{};
engine::TMesh Scene7Mesh1{}, Scene7Mesh2{}, Scene7Mesh3{};
TCaptionStrip Scene7Caption{};
paths::TCameraPath Scene7Path{};

TTextureMap Scene8Map{}, Scene8AddMap{};
engine::TMesh Scene8AddMesh{}, Scene8Mesh{};
TCaptionStrip Scene8Caption{};
paths::TCameraPath Scene8Path{};

TTextureMap Scene9Map{};
engine::TMesh Scene9Mesh{};
TCaptionStrip Scene9Caption{};
TStripSet Scene9Strips{};

engine::TFlare SceneAFlare{};
TTextureMap SceneAMap1{}, SceneAMap2{};
engine::TMesh SceneAMesh1{}, SceneAMesh2{};
TCaptionStrip SceneACaption{};

TTextureMap SceneBMap{}, SceneBGliderMap{};
engine::TMesh SceneBMesh{}, SceneBGliderMesh{}, SceneBOccluderMesh{};
paths::TCameraPath SceneBPath{};

// Clears just the four placement fields and leaves each flare's loaded image in place, so no asset
// has to be loaded again.
void ResetFlarePlacements() {
  // The list holds pointers, so the zeros land in the globals themselves and not in copies.
  for (engine::TFlare* flare : {&Scene7Flare, &SceneAFlare}) flare->X = flare->Y = flare->Z = flare->Size = 0;
}

}  // namespace hm::scenes
