// Camera paths keyed evenly over a scene's flight. The show cuts a flight of `span` ms into
// n - 2 segments of span div (n - 2) ms, key i at i segments; what is left after the last
// whole segment runs past key n - 2 with an end tangent taken from a key that does not exist
// (zeros), so the key count must leave next to nothing over.
#pragma once

#include <functional>
#include <vector>

#include "engine/camera.h"
#include "kit/camera_poses.h"

namespace hm::content {

// The keys of a flight of span ms: `keys` LookAt keys, key i made by `at` for the time
// (ms into the flight) at which the show reaches it. Throws ContentError when more than
// `leftover` ms would be left after the last whole segment.
std::vector<engine::TCameraPose> EvenlyKeyedPath(int span, int keys, int leftover,
                                                 const std::function<PathKey(int ms)>& at);

}  // namespace hm::content
