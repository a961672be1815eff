// Scene 1, "hollow sky": the drowned city the camera rises through (scene1.geometry), its
// stone atlas (scene1-map.frm) and the caption. The sky map is shared content.
#include "content_scene1.h"

#include "captions.h"
#include "content_table.h"
#include "mesh_builder.h"

namespace hm::content {

void AddScene1Content(ContentTable& table) {
  table.Entry("scene1.geometry", [] { return EncodeGeometry(Scene1Faces()); });
  table.Entry("scene1-map.frm", [] { return ToBytes(Scene1MapPicture()); });
  table.Entry("scene1-hollowsky.frm", [] { return CaptionStrip("hollow sky", {}); });
}

}  // namespace hm::content
