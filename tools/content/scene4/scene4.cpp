// Scene 4, "the rising dust": its pack entries and its path file. The temple, its maps and
// the flight are made in models.cpp, maps.cpp and path.cpp (layout in layout.h).
#include "scene4/scene4.h"

#include "kit/captions.h"
#include "content_table.h"
#include "kit/mesh_builder.h"
#include "kit/text_formats.h"

namespace hm::content {

void AddScene4Content(ContentTable& table) {
  table.Entry("scene4.geometry", [] { return EncodeGeometry(scene4::PillarRingFaces()); });
  table.Entry("scene4add.geometry", [] { return EncodeGeometry(scene4::FloorAndStairFaces()); });
  table.Entry("scene4-map.frm", [] { return ToBytes(scene4::PillarMap()); });
  table.Entry("scene4-mapadd.frm", [] { return ToBytes(scene4::FloorAndStairMap()); });
  table.Entry("scene4-text.frm", [] { return CaptionStrip("the rising dust", {}); });
  table.File("data/scene4.camera", [] { return TextBytes(FormatCameraPath(scene4::FlightPath())); });
}

}  // namespace hm::content
