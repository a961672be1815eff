// Scene b's flight: out of the white flash low over the water along the wall's sea face,
// past the water gate and the towers, then round to face the light behind the breach, and
// slowly back and up while the boats cross the picture to sail out through the gate and
// the light climbs over the broken masonry.
#include "kit/camera_poses.h"
#include "sceneb/layout.h"
#include "sceneb/sceneb.h"

namespace hm::content::sceneb {

namespace {

// One key per 4357 ms segment of the 43570 ms slot (43570 = 10 * 4357, so the flight
// ends exactly on the eleventh key); the twelfth only shapes the last segment.
const PathKey kKeys[] = {
    {{220, -210, -1700}, {1150, -320, 1300}},
    {{110, -200, -1100}, {1150, -310, 1700}},
    {{0, -185, -450}, {1150, -290, 1900}},
    {{-100, -160, 250}, {1350, -250, 1500}},
    {{-230, -125, 800}, {1700, -160, 500}},
    {{-300, -110, 1100}, kSun},
    {{-380, -140, 1140}, kSun},
    {{-470, -180, 1185}, kSun},
    {{-560, -225, 1230}, kSun},
    {{-650, -270, 1275}, kSun},
    {{-740, -315, 1320}, kSun},
    {{-830, -360, 1365}, kSun},
};

}  // namespace

std::vector<engine::TCameraPose> FlightPath() {
  return LookAtPath({std::begin(kKeys), std::end(kKeys)});
}

}  // namespace hm::content::sceneb
