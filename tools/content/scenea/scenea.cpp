// Scene a: two models per 1620-long segment of a pier seen backwards from 20 above its
// deck, with four lamps per segment at y = -112, z = +-620, +-205 (the lamp flare is this
// scene's own). Placeholders: the deck and piers as boxes, block-patterned maps.
#include "kit/captions.h"
#include "content_table.h"
#include "kit/flare_image.h"
#include "kit/placeholders.h"

namespace hm::content {

void AddSceneAContent(ContentTable& table) {
  table.Entry("scenea-flare.frm", [] { return FlareImage({.core = 230.0f, .coreRadius = 0.08f, .halo = 70.0f}); });
  table.Entry("scenea-map1.frm", [] { return PlaceholderMap(1001); });
  table.Entry("scenea1.geometry", [] { return PlaceholderBoxes({{{-160, 0, -810}, {160, 40, 810}}}); });
  table.Entry("scenea-map2.frm", [] { return PlaceholderMap(1002); });
  table.Entry("scenea2.geometry", [] {
    return PlaceholderBoxes({{{-150, 40, -60}, {-90, 700, 60}}, {{90, 40, -60}, {150, 700, 60}}});
  });
  table.Entry("scenea-text.frm", [] { return CaptionStrip("aqueduct", {}); });
}

}  // namespace hm::content
