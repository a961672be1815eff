// The 8-bit palette bitmap encoder.
#include "kit/palette_bitmap_writer.h"

#include <cstddef>

namespace hm::content {

namespace {

// Builds a BMP in one buffer: two headers, 256 colours of four bytes, then the pixel rows. The
// buffer starts zeroed, so fields not written, such as compression, and the row padding stay 0.
// Numbers are stored low byte first whatever the machine's own order.
void Put(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

std::vector<uint8_t> EncodePaletteBitmap(int width, int height, const std::vector<uint8_t>& indices,
                                         const Palette256& palette) {
  // Rows are padded to a multiple of four bytes: a width of 5 gives 8, and 8 stays 8.
  const uint32_t stride = (static_cast<uint32_t>(width) + 3) & ~3u;
  const uint32_t pixelOffset = 14 + 40 + 256 * 4;
  const uint32_t imageSize = stride * static_cast<uint32_t>(height);
  std::vector<uint8_t> bytes(pixelOffset + imageSize, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  Put(bytes, 2, pixelOffset + imageSize, 4);  // file size
  Put(bytes, 10, pixelOffset, 4);             // where the pixels start
  Put(bytes, 14, 40, 4);                      // information header size
  Put(bytes, 18, static_cast<uint32_t>(width), 4);
  Put(bytes, 22, static_cast<uint32_t>(height), 4);  // positive: rows bottom-up
  Put(bytes, 26, 1, 2);                              // planes
  Put(bytes, 28, 8, 2);                              // bits per pixel
  Put(bytes, 34, imageSize, 4);
  Put(bytes, 38, 2835, 4);  // 72 dots per inch, both ways
  Put(bytes, 42, 2835, 4);
  Put(bytes, 46, 256, 4);  // colours used
  for (int i = 0; i < 256; ++i) {
    // The format stores blue first; the table starts at 54, right after the 14 and 40 byte
    // headers.
    bytes[54 + 4 * i + 0] = palette[i].blue;
    bytes[54 + 4 * i + 1] = palette[i].green;
    bytes[54 + 4 * i + 2] = palette[i].red;
  }
  // Row 0 of indices is the top one and lands in the last stored row, matching the positive height
  // in the header.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      bytes[pixelOffset + static_cast<std::size_t>(height - 1 - y) * stride + x] = indices[static_cast<std::size_t>(y) * width + x];
  return bytes;
}

}  // namespace hm::content
