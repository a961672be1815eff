// Scene 1, "hollow sky": the drowned city the camera rises through (scene1.geometry), its
// stone atlas (scene1-map.frm) and the caption. The sky map is shared content.
#include "scene1/scene1.h"

#include <algorithm>
#include <cmath>

#include "kit/captions.h"
#include "content_table.h"
#include "kit/mesh_builder.h"

namespace hm::content {

namespace {

// The caption: the words in italic Garamond in a faint halo of their own light, between
// two hairlines that fade away from them, each ending at the words in a small lozenge.
GreyImage HollowSkyCaption() {
  const CaptionStyle style{.emPixels = 34.0f, .tracking = 0.06f, .baseline = 40.0f, .level = 222.0f, .italic = true};
  GreyImage strip = CaptionPicture("hollow sky", style);

  // Where the ink lies, so the hairlines keep clear of it.
  int inkLeft = kStripWidth, inkRight = 0;
  for (int y = 0; y < kStripHeight; ++y)
    for (int x = 0; x < kStripWidth; ++x)
      if (strip.At(x, y) > 0) inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);

  const GreyImage halo = Blur(strip, 5.0f, Edge::Clamp);
  for (size_t i = 0; i < strip.pixels.size(); ++i) strip.pixels[i] = std::max(strip.pixels[i], 0.45f * halo.pixels[i]);

  constexpr float kRuleY = 31.5f, kGap = 20.0f, kLength = 150.0f, kLozenge = 3.2f;
  for (const float side : {-1.0f, 1.0f}) {
    const float start = side < 0 ? inkLeft - kGap : inkRight + kGap;
    for (int x = 0; x < kStripWidth; ++x) {
      const float along = (x + 0.5f - start) * side;  // distance outward from the inner end
      if (along < -kLozenge || along > kLength) continue;
      const float fade = 1.0f - along / kLength;
      for (int y = 0; y < kStripHeight; ++y) {
        const float dy = std::fabs(y + 0.5f - kRuleY);
        const float rule = along > 0 ? std::clamp(1.0f - dy, 0.0f, 1.0f) * 130.0f * fade * fade : 0.0f;
        const float lozenge = std::clamp(kLozenge + 0.5f - (std::fabs(along) + dy), 0.0f, 1.0f) * 200.0f;
        strip.At(x, y) = std::max(strip.At(x, y), std::max(rule, lozenge));
      }
    }
  }
  return strip;
}

}  // namespace

void AddScene1Content(ContentTable& table) {
  table.Entry("scene1.geometry", [] { return EncodeGeometry(Scene1Faces()); });
  table.Entry("scene1-map.frm", [] { return ToBytes(Scene1MapPicture()); });
  table.Entry("scene1-hollowsky.frm", [] { return ToBytes(HollowSkyCaption()); });
}

}  // namespace hm::content
