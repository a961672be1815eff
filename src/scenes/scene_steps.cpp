// Steps that several scenes share.
#include "scenes/scene_steps.h"
#include "common/extended.h"

#include "engine/camera.h"
#include "engine/passes.h"
#include "engine/transform.h"
#include "scenes/show_state.h"

namespace hm::scenes {

using namespace common::extended_literals;

void SetShowCamera() { engine::SetCamera(CamX, CamY, CamZ, CamRotX, CamRotY, CamRotZ); }

void DrawSkyBehind(const TTextureMap& map) {
  // With the position at zero only the rotation acts, so the sky never shifts as the camera
  // travels.
  engine::SetCamera(0, 0, 0, CamRotX, CamRotY, CamRotZ);
  engine::TransformMesh(SkyMesh);
  engine::DrawSkyMeshBehind(SkyMesh, map);
  // Scene 8's light and scene b's occluder are drawn next without setting the camera themselves.
  SetShowCamera();
}

// Scale 2.5 gives -191.25, and 127.5 * 2.5 - 191.25 is 127.5 again.
float OffsetKeepingMiddleGrey(float scale) { return static_cast<float>((scale - 1.0_ext) * -255 / 2); }

}  // namespace hm::scenes
