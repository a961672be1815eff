// Scene 2, "skyport": its pack entries, its two text files and the caption. The canal, its
// atlas, the chrome object and the flight are made in models.cpp, maps.cpp, object.cpp and
// path.cpp (plan in layout.h).
#include "scene2/scene2.h"

#include <algorithm>
#include <cmath>

#include "content_table.h"
#include "kit/captions.h"
#include "kit/mesh_builder.h"
#include "kit/text_formats.h"

namespace hm::content {

namespace {

// The caption: the word in widely spaced Garamond with a soft glow, over a hairline that
// runs out from under it and ends at each side in a small ring, like the object's.
GreyImage SkyportCaption() {
  const CaptionStyle style{.emPixels = 31.0f, .tracking = 0.32f, .baseline = 38.0f, .level = 215.0f};
  GreyImage strip = CaptionPicture("skyport", style);
  const GreyImage glow = Blur(strip, 4.0f, Edge::Clamp);
  for (size_t i = 0; i < strip.pixels.size(); ++i) strip.pixels[i] = std::max(strip.pixels[i], 0.5f * glow.pixels[i]);

  constexpr float kRuleY = 47.5f, kHalfLength = 120.0f, kRing = 3.5f;
  const float centre = kStripWidth / 2.0f;
  for (int y = 0; y < kStripHeight; ++y) {
    for (int x = 0; x < kStripWidth; ++x) {
      const float dx = std::fabs(x + 0.5f - centre), dy = y + 0.5f - kRuleY;
      const float fade = std::clamp(1.0f - dx / kHalfLength, 0.0f, 1.0f);
      const float rule = std::clamp(1.0f - std::fabs(dy), 0.0f, 1.0f) * 120.0f * std::sqrt(fade);
      const float ringDistance = std::fabs(std::hypot(dx - kHalfLength - kRing, dy) - kRing);
      const float ring = std::clamp(1.2f - ringDistance, 0.0f, 1.0f) * 170.0f;
      strip.At(x, y) = std::max({strip.At(x, y), rule, ring});
    }
  }
  return strip;
}

Bytes ObjectFile() {
  const scene2::ObjectModel object = scene2::ChromeObject();
  return TextBytes(FormatTwoBlockModel(object.positions, object.normals));
}

}  // namespace

void AddScene2Content(ContentTable& table) {
  table.Entry("scene2.geometry", [] { return EncodeGeometry(scene2::SceneryFaces()); });
  table.Entry("scene2-map.frm", [] { return ToBytes(scene2::SceneryMap()); });
  table.Entry("scene2-skyport.frm", [] { return ToBytes(SkyportCaption()); });
  table.File("data/scene2add.obj", ObjectFile);
  table.File("data/scene2.camera", [] { return TextBytes(FormatCameraPath(scene2::FlightPath())); });
}

}  // namespace hm::content
