// Storage and start values of the shared show state.
#include "scenes/show_state.h"

namespace hm::scenes {

int32_t AfterimageWeight = 750;
float PaletteScale = 1.0f;
float PaletteOffset = 0.0f;
int32_t ShowTime = 0;
float CamX = 0, CamY = 0, CamZ = -4000;
float CamRotX = 0, CamRotY = 0, CamRotZ = 0;
int32_t CamStep = 10;

void ResetShowState() {
  AfterimageWeight = 750;
  PaletteScale = 1.0f;
  PaletteOffset = 0.0f;
  ShowTime = 0;
  CamX = 0, CamY = 0, CamZ = -4000;
  CamRotX = 0, CamRotY = 0, CamRotZ = 0;
  CamStep = 10;
}

}  // namespace hm::scenes
