// Scene 9: a model turning about the y axis below a camera that looks straight down from
// y = -400 .. -100 into black fog (closed at 200), ten 640x64 credit pictures, and a
// caption that only shows in rows 42..63. Placeholders: a round shaft seen from inside
// with a spiral of steps, a block-patterned map, numbered credit pictures.
#include <cmath>
#include <numbers>
#include <string>

#include "kit/captions.h"
#include "content_table.h"
#include "kit/mesh_builder.h"
#include "kit/placeholders.h"

namespace hm::content {

namespace {

Bytes Shaft() {
  MeshBuilder mesh;
  // Listed from the bottom up, the lathe faces the axis: the inside of the shaft.
  mesh.AddLathe({0, 0, 0}, {{260, 900}, {260, -360}}, 32, AtlasCell(2, 2, 0, 0));
  for (int k = 0; k < 24; ++k) {
    const float angle = static_cast<float>(k * std::numbers::pi / 6);
    const float y = -300.0f + 45.0f * k;
    MeshBuilder step;
    step.AddBox({-30, y, 100}, {30, y + 12, 255}, AtlasCell(2, 2, 1, 0));
    mesh.AddPlaced(step, {.offset = {}, .turnY = angle});
  }
  return EncodeGeometry(mesh.Faces());
}

Bytes CreditPictures() {
  std::vector<GreyImage> pictures;
  for (int k = 1; k <= 10; ++k)
    pictures.push_back(CaptionPicture("credits, picture " + std::to_string(k), {.emPixels = 34.0f, .baseline = 42.0f}));
  return StripSet(pictures);
}

}  // namespace

void AddScene9Content(ContentTable& table) {
  table.Entry("scene9-map.frm", [] { return PlaceholderMap(901); });
  table.Entry("scene9.geometry", Shaft);
  table.Entry("scene9-text.frm", [] { return CaptionStrip("the shaft", {.emPixels = 18.0f, .baseline = 57.0f}); });
  table.Entry("scene9-gr.frm", CreditPictures);
}

}  // namespace hm::content
