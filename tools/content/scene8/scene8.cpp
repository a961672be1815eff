// Scene 8, "the harbour": its pack entries and its path file. The stone, the harbour's life,
// their maps and the flight are made in stone.cpp, harbour_life.cpp, maps.cpp and path.cpp
// (layout in layout.h).
#include "content_table.h"
#include "kit/captions.h"
#include "kit/mesh_builder.h"
#include "kit/text_formats.h"
#include "scene8/layout.h"

namespace hm::content {

void AddScene8Content(ContentTable& table) {
  table.Entry("scene8-map.frm", [] { return ToBytes(scene8::BakeMap(scene8::StoneModel())); });
  table.Entry("scene8-mapadd.frm", [] { return ToBytes(scene8::BakeMap(scene8::HarbourLifeModel())); });
  table.Entry("scene8add.geometry", [] { return EncodeGeometry(scene8::HarbourLifeModel().mesh.Faces()); });
  table.Entry("scene8.geometry", [] { return EncodeGeometry(scene8::StoneModel().mesh.Faces()); });
  table.Entry("scene8-text.frm", [] { return CaptionStrip("the harbour", {}); });
  table.File("data/scene8.camera", [] { return TextBytes(FormatCameraPath(scene8::FlightPath())); });
}

}  // namespace hm::content
