// The frame buffers' storage.
#include "engine/frame_buffers.h"

#include <algorithm>

#include "engine/painting.h"

namespace hm::engine {

// Stores both buffers; the clear goes through PaintRows, while the reset writes them directly.
std::array<uint8_t, FramePixels> VisibleFrame{};
std::array<uint8_t, WorkPixels> WorkBuffer{};

void ClearWorkBuffer(uint8_t level) {
  // Recorded work may run after this returns, band by band, so level is captured by value.
  PaintRows(AllWorkRows, [level](RowBand rows) {
    const auto band = RowsOf(WorkBuffer, rows);
    std::fill(band.begin(), band.end(), level);
  });
}

void ResetFrameBuffers() {
  VisibleFrame.fill(0);
  WorkBuffer.fill(0);
}

}  // namespace hm::engine
