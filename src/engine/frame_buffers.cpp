// The frame buffers' storage.
#include "engine/frame_buffers.h"

namespace hm::engine {

std::array<uint8_t, FramePixels> VisibleFrame{};
std::array<uint8_t, WorkPixels> WorkBuffer{};

void ResetFrameBuffers() {
  VisibleFrame.fill(0);
  WorkBuffer.fill(0);
}

}  // namespace hm::engine
