// Scene a, the lamplit aqueduct: its pack entries. The span's meshes and maps are made in
// models.cpp and maps.cpp (layout in layout.h); the lanterns' flare and the caption here.
#include "scenea/scenea.h"

#include "content_table.h"
#include "kit/captions.h"
#include "kit/flare_image.h"
#include "kit/mesh_builder.h"

namespace hm::content {

namespace scenea {

Bytes LanternFlare() { return FlareImage({.core = 255.0f, .coreRadius = 0.05f, .halo = 80.0f}); }

}  // namespace scenea

void AddSceneAContent(ContentTable& table) {
  table.Entry("scenea-flare.frm", [] { return scenea::LanternFlare(); });
  table.Entry("scenea-map1.frm", [] { return ToBytes(scenea::StoneMap()); });
  table.Entry("scenea1.geometry", [] { return EncodeGeometry(scenea::StoneFaces()); });
  table.Entry("scenea-map2.frm", [] { return ToBytes(scenea::IronMap()); });
  table.Entry("scenea2.geometry", [] { return EncodeGeometry(scenea::IronFaces()); });
  table.Entry("scenea-text.frm", [] { return CaptionStrip("sixteen spans", {}); });
}

}  // namespace hm::content
