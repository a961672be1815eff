// Scene 7: one segment of a long hall (three models, repeated 18 times 1020 apart along
// -z), its lamp flare (shared with scenes 8 and b), and the path along the hall.
// Placeholders: a floor slab, arcaded walls on both sides, a roof beam, block-patterned
// maps and a straight path.
#include <numbers>

#include "kit/camera_poses.h"
#include "kit/captions.h"
#include "content_table.h"
#include "kit/flare_image.h"
#include "kit/mesh_builder.h"
#include "kit/placeholders.h"
#include "kit/text_formats.h"

namespace hm::content {

namespace {

// The two side walls of a segment, each 1020 long along z and pierced by an arch.
Bytes Arcades() {
  MeshBuilder wall, walls;
  wall.AddPrism(ArchOutline(510, 100, -640, 330, -300, 16), -30, 30, AtlasCell(2, 2, 0, 0), AtlasCell(2, 2, 1, 0));
  for (const float side : {-420.0f, 420.0f})
    walls.AddPlaced(wall, {.offset = {side, 0, 0}, .turnY = std::numbers::pi_v<float> / 2});
  return EncodeGeometry(walls.Faces());
}

std::vector<engine::TCameraPose> HallPath() {
  std::vector<PathKey> keys;
  for (int k = 0; k < 12; ++k) {
    const float z = 800.0f - 1500.0f * k;
    keys.push_back({{0, -60, z}, {0, -70, z - 1000}});
  }
  return LookAtPath(keys);
}

}  // namespace

void AddScene7Content(ContentTable& table) {
  table.Entry("scene7-flare.frm", [] { return FlareImage({.rays = 12}); });
  table.Entry("scene7-map1.frm", [] { return PlaceholderMap(701); });
  table.Entry("scene7-map2.frm", [] { return PlaceholderMap(702); });
  table.Entry("scene7-map3.frm", [] { return PlaceholderMap(703); });
  table.Entry("scene71.geometry", [] { return PlaceholderBoxes({{{-600, 100, -510}, {600, 140, 510}}}); });
  table.Entry("scene72.geometry", Arcades);
  table.Entry("scene73.geometry", [] { return PlaceholderBoxes({{{-600, -660, -60}, {600, -600, 60}}}); });
  table.Entry("scene7-text.frm", [] { return CaptionStrip("cloister", {}); });
  table.File("data/scene7.camera", [] { return TextBytes(FormatCameraPath(HallPath())); });
}

}  // namespace hm::content
