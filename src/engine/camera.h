// The camera pose record, shared by the engine's view state and the camera path keys.
#pragma once

namespace hm::engine {

struct TCameraPose {
  float PosX, PosY, PosZ;  // position, world units (y grows downward)
  float RotX, RotY, RotZ;  // rotations about x, y and z, radians
};

}  // namespace hm::engine
