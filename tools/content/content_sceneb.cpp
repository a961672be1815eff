// Scene b: scenery under the sky of scene 2, an invisible occluder that hides the light
// rising at (2000, -100, 0), and a small model that glides along +x in a file of up to ten
// copies, 300 apart. Placeholders: a ruined wall and shore as boxes, the wall's own box as
// the occluder, a small boat-sized box, and a path that looks towards the light.
#include "camera_poses.h"
#include "content_table.h"
#include "placeholders.h"
#include "text_formats.h"

namespace hm::content {

namespace {

const Box kWall{{1200, -600, -1500}, {1320, 200, 1500}};

std::vector<engine::TCameraPose> ShorePath() {
  std::vector<PathKey> keys;
  for (int k = 0; k < 12; ++k) {
    const float f = k / 11.0f;
    keys.push_back({{-400 + 300 * f, -160 - 60 * f, -900 + 700 * f}, {2000, -100, 0}});
  }
  return LookAtPath(keys);
}

}  // namespace

void AddSceneBContent(ContentTable& table) {
  table.Entry("sceneb-map.frm", [] { return PlaceholderMap(1101); });
  table.Entry("sceneb.geometry", [] { return PlaceholderBoxes({kWall, {{-3000, 200, -3000}, {1200, 240, 3000}}}); });
  table.Entry("sceneb-mapv.frm", [] { return PlaceholderMap(1102); });
  table.Entry("scenebv.geometry", [] { return PlaceholderBoxes({{{-1600, -40, 500}, {-1480, 0, 560}}}); });
  table.Entry("scenebc.geometry", [] { return PlaceholderBoxes({kWall}); });
  table.File("data/sceneb.camera", [] { return TextBytes(FormatCameraPath(ShorePath())); });
}

}  // namespace hm::content
