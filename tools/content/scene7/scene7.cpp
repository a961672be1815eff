// Scene 7, the cloister of lamps: its pack entries and its path file. The segment of the
// hall, its maps, the lamp's flare and the walk are made in models.cpp, maps.cpp, flare.cpp
// and path.cpp (layout in layout.h).
#include "scene7/scene7.h"

#include "content_table.h"
#include "kit/captions.h"
#include "kit/mesh_builder.h"
#include "kit/text_formats.h"

namespace hm::content {

void AddScene7Content(ContentTable& table) {
  table.Entry("scene7-flare.frm", [] { return ToBytes(scene7::LampFlare()); });
  table.Entry("scene7-map1.frm", [] { return ToBytes(scene7::SegmentMap(1)); });
  table.Entry("scene7-map2.frm", [] { return ToBytes(scene7::SegmentMap(2)); });
  table.Entry("scene7-map3.frm", [] { return ToBytes(scene7::SegmentMap(3)); });
  table.Entry("scene71.geometry", [] { return EncodeGeometry(scene7::FloorFaces()); });
  table.Entry("scene72.geometry", [] { return EncodeGeometry(scene7::ArcadeFaces()); });
  table.Entry("scene73.geometry", [] { return EncodeGeometry(scene7::VaultFaces()); });
  table.Entry("scene7-text.frm", [] { return CaptionStrip("the cloister of lamps", {}); });
  table.File("data/scene7.camera", [] { return TextBytes(FormatCameraPath(scene7::WalkPath())); });
}

}  // namespace hm::content
