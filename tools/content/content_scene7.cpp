// Scene 7: one segment of a long hall (three models, repeated 18 times 1020 apart along
// -z), its lamp flare (shared with scenes 8 and b), and the path along the hall.
// Placeholders: floor, pillars and roof beam as boxes, block-patterned maps, a straight path.
#include "camera_poses.h"
#include "captions.h"
#include "content_table.h"
#include "flare_image.h"
#include "placeholders.h"
#include "text_formats.h"

namespace hm::content {

namespace {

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
  table.Entry("scene72.geometry", [] {
    return PlaceholderBoxes({{{-460, -600, -40}, {-380, 100, 40}}, {{380, -600, -40}, {460, 100, 40}}});
  });
  table.Entry("scene73.geometry", [] { return PlaceholderBoxes({{{-600, -660, -60}, {600, -600, 60}}}); });
  table.Entry("scene7-text.frm", [] { return CaptionStrip("cloister", {}); });
  table.File("data/scene7.camera", [] { return TextBytes(FormatCameraPath(HallPath())); });
}

}  // namespace hm::content
