// Adding a caption strip with its 253 ceiling.
#include "scenes/caption.h"

#include "engine/frame_buffers.h"

namespace hm::scenes {

void AddCaption(const TCaptionStrip& strip, int firstStripRow) {
  uint8_t* rows = engine::WorkBuffer.data() + CaptionFirstRow * engine::FrameWidth;
  for (int i = firstStripRow * engine::FrameWidth; i < static_cast<int>(strip.size()); ++i) {
    if (strip[i] == 0) continue;
    const int sum = rows[i] + strip[i];
    rows[i] = static_cast<uint8_t>(sum > 253 ? 253 : sum);
  }
}

}  // namespace hm::scenes
