// Adding a caption strip with its 253 ceiling.
#include "scenes/caption.h"

#include "engine/frame_buffers.h"
#include "engine/painting.h"

namespace hm::scenes {

void AddCaption(const TCaptionStrip& strip, int firstStripRow) {
  const engine::RowBand touched{CaptionFirstRow + firstStripRow, engine::WorkHeight - 1};
  engine::PaintRows(touched, [strip = strip.data()](engine::RowBand rows) {
    uint8_t* pixels = engine::WorkBuffer.data();
    for (int i = rows.first * engine::FrameWidth; i < (rows.last + 1) * engine::FrameWidth; ++i) {
      // i counts from work row 0, the strip from row 288: work row 290, column 5 reads strip row
      // 2, column 5.
      const uint8_t level = strip[i - CaptionFirstRow * engine::FrameWidth];
      // Without this skip, a work pixel already at 254 or 255 would drop to 253 under a
      // transparent strip pixel.
      if (level == 0) continue;
      const int sum = pixels[i] + level;
      pixels[i] = static_cast<uint8_t>(sum > 253 ? 253 : sum);
    }
  });
}

}  // namespace hm::scenes
