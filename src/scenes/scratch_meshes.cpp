// Storage of the scratch mesh records.
#include "scenes/scratch_meshes.h"

namespace hm::scenes {

engine::TMesh ScratchMesh;
engine::TMesh ScratchNormals;

}  // namespace hm::scenes
