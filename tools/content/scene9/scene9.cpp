// Scene 9, "the winding stair": its pack entries. The shaft, its map and the words are made
// in models.cpp, maps.cpp and credits.cpp (layout in layout.h).
#include "scene9/scene9.h"

#include "content_table.h"
#include "kit/captions.h"
#include "kit/mesh_builder.h"

namespace hm::content {

void AddScene9Content(ContentTable& table) {
  table.Entry("scene9-map.frm", [] { return ToBytes(scene9::ShaftMap()); });
  table.Entry("scene9.geometry", [] { return EncodeGeometry(scene9::ShaftFaces()); });
  table.Entry("scene9-text.frm", [] { return ToBytes(scene9::StairCaption()); });
  table.Entry("scene9-gr.frm", [] { return StripSet(scene9::CreditPictures()); });
}

}  // namespace hm::content
