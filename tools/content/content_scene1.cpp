// Scene 1, "hollow sky": towers ahead of a camera that rises from z = -4000 to -1700 at
// height 400, looking up into the sky (the sky map is shared content). Placeholders: a
// few tall textured boxes and a block-patterned map.
#include "captions.h"
#include "content_table.h"
#include "placeholders.h"

namespace hm::content {

void AddScene1Content(ContentTable& table) {
  table.Entry("scene1.geometry", [] {
    return PlaceholderBoxes({{{-1500, -2600, 400}, {-900, 0, 1000}},
                             {{700, -3200, 1200}, {1300, 0, 1800}},
                             {{-400, -1800, 2600}, {300, 0, 3300}},
                             {{-3000, -40, -4000}, {3000, 0, 4000}}});
  });
  table.Entry("scene1-map.frm", [] { return PlaceholderMap(101); });
  table.Entry("scene1-hollowsky.frm", [] { return CaptionStrip("hollow sky", {}); });
}

}  // namespace hm::content
