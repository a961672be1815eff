// Scene 8: a wide harbour under the sky of scene 2, with one huge light at
// (188, 376, 3006). Placeholders: a quay and a bridge as boxes, block-patterned maps, and
// a sweeping path that keeps the light in view.
#include "kit/camera_poses.h"
#include "kit/captions.h"
#include "content_table.h"
#include "kit/placeholders.h"
#include "kit/text_formats.h"

namespace hm::content {

namespace {

std::vector<engine::TCameraPose> SweepPath() {
  std::vector<PathKey> keys;
  for (int k = 0; k < 12; ++k) {
    const float f = k / 11.0f;
    keys.push_back({{-2000 + 3400 * f, -800 + 200 * f, -1200 + 1600 * f}, {188, 0, 3006}});
  }
  return LookAtPath(keys);
}

}  // namespace

void AddScene8Content(ContentTable& table) {
  table.Entry("scene8-map.frm", [] { return PlaceholderMap(801); });
  table.Entry("scene8-mapadd.frm", [] { return PlaceholderMap(802); });
  table.Entry("scene8add.geometry", [] {
    return PlaceholderBoxes({{{-300, -420, 2850}, {1400, -360, 3150}},
                             {{-300, -360, 2900}, {-200, 300, 3100}},
                             {{1300, -360, 2900}, {1400, 300, 3100}}});
  });
  table.Entry("scene8.geometry", [] {
    return PlaceholderBoxes({{{-1600, -60, -500}, {-400, 200, 6000}}, {{400, -60, -500}, {1600, 200, 6000}}});
  });
  table.Entry("scene8-text.frm", [] { return CaptionStrip("harbour", {}); });
  table.File("data/scene8.camera", [] { return TextBytes(FormatCameraPath(SweepPath())); });
}

}  // namespace hm::content
