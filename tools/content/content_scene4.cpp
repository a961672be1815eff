// Scene 4, "the rising dust": its pack entries and its path file. The temple, its maps and
// the flight are made in content_scene4_models, _maps and _path (layout in _layout.h).
#include "content_scene4.h"

#include "captions.h"
#include "content_table.h"
#include "mesh_builder.h"
#include "text_formats.h"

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
