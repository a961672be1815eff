// Scene 4: two models around the cone of streaks (axis x = z = 0, from y = 1250 up to
// about -160), flown at half speed along the scene's path. Placeholders: a ring of pillars,
// a floor, block-patterned maps and an orbiting path.
#include <cmath>
#include <numbers>

#include "camera_poses.h"
#include "captions.h"
#include "content_table.h"
#include "placeholders.h"
#include "text_formats.h"

namespace hm::content {

namespace {

std::vector<Box> RingOfPillars() {
  std::vector<Box> pillars;
  for (int k = 0; k < 8; ++k) {
    const float angle = static_cast<float>(k * std::numbers::pi / 4);
    const float x = 1000 * std::sin(angle), z = 1000 * std::cos(angle);
    pillars.push_back({{x - 60, -700, z - 60}, {x + 60, 1250, z + 60}});
  }
  return pillars;
}

std::vector<engine::TCameraPose> OrbitPath() {
  std::vector<PathKey> keys;
  for (int k = 0; k < 12; ++k) {
    const float angle = static_cast<float>(-0.6 + 0.2 * k);
    keys.push_back({{2600 * std::sin(angle), 100.0f - 20 * k, -2600 * std::cos(angle)}, {0, 500, 0}});
  }
  return LookAtPath(keys);
}

}  // namespace

void AddScene4Content(ContentTable& table) {
  table.Entry("scene4.geometry", [] { return PlaceholderBoxes(RingOfPillars()); });
  table.Entry("scene4add.geometry", [] { return PlaceholderBoxes({{{-1500, 1250, -1500}, {1500, 1300, 1500}}}); });
  table.Entry("scene4-map.frm", [] { return PlaceholderMap(401); });
  table.Entry("scene4-mapadd.frm", [] { return PlaceholderMap(402); });
  table.Entry("scene4-text.frm", [] { return CaptionStrip("the rising dust", {}); });
  table.File("data/scene4.camera", [] { return TextBytes(FormatCameraPath(OrbitPath())); });
}

}  // namespace hm::content
