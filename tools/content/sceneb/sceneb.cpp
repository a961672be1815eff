// Scene b, the shore at sunrise: its pack entries and its path file. The ruin, the boat,
// their maps and the flight are made in models.cpp, boat.cpp, maps.cpp and path.cpp
// (layout in layout.h). The scene has no caption.
#include "sceneb/sceneb.h"

#include "content_table.h"
#include "kit/mesh_builder.h"
#include "kit/text_formats.h"

namespace hm::content {

void AddSceneBContent(ContentTable& table) {
  table.Entry("sceneb-map.frm", [] { return ToBytes(sceneb::SceneryMap()); });
  table.Entry("sceneb.geometry", [] { return EncodeGeometry(sceneb::SceneryFaces()); });
  table.Entry("sceneb-mapv.frm", [] { return ToBytes(sceneb::BoatMap()); });
  table.Entry("scenebv.geometry", [] { return EncodeGeometry(sceneb::BoatFaces()); });
  table.Entry("scenebc.geometry", [] { return EncodeGeometry(sceneb::OccluderFaces()); });
  table.File("data/sceneb.camera", [] { return TextBytes(FormatCameraPath(sceneb::FlightPath())); });
}

}  // namespace hm::content
