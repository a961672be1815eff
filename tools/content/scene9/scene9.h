// Scene 9, "the winding stair": what its modules make (the shaft and stair they share are
// laid out in layout.h).
#pragma once

#include <vector>

#include "engine/mesh.h"
#include "kit/grey_image.h"

namespace hm::content::scene9 {

// scene9.geometry: the shaft's wall, the stair, its iron rail and the lanterns.
std::vector<engine::TMeshFace> ShaftFaces();

// scene9-map.frm, its light baked from the lanterns and the daylight far above.
GreyImage ShaftMap();

// scene9-gr.frm: the ten credit pictures, 640x64 each; scene9-text.frm: the caption.
std::vector<GreyImage> CreditPictures();
GreyImage StairCaption();

}  // namespace hm::content::scene9
