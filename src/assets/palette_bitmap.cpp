// The palette file loader: a bitmap's colour table, taken to follow its 40-byte header.
#include "assets/palette_bitmap.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/diagnostics.h"

namespace hm::assets {
namespace {

// The three parts are read back to back, so the table is taken from byte 54 (14 + 40) whatever
// offset the file header gives.
constexpr size_t FileHeaderSize = 14;
constexpr size_t InfoHeaderSize = 40;
constexpr size_t TableSize = 256 * 4;

// Starts at the last, most significant byte: 28 00 00 00 (hex) gives 40. A count above 4 would
// push the top bytes out of the result.
uint32_t ReadLittleEndian(const uint8_t* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// How many table entries the header says are colours, and why none when it says none.
int UsedColours(const uint8_t* header, size_t headerBytesRead, const char* name) {
  // The length test must come first: after a short read the rest of the caller's header buffer is
  // uninitialised.
  if (headerBytesRead < InfoHeaderSize || ReadLittleEndian(header, 4) != InfoHeaderSize) {
    common::Warn(std::string(name) +
                 ": no 40-byte bitmap information header; the palette holds the file's bytes as read");
    return 0;
  }
  const uint32_t bitCount = ReadLittleEndian(header + 14, 2);
  if (bitCount > 8) {
    common::Warn(std::string(name) + ": " + std::to_string(bitCount) +
                 " bits per pixel has no colour table; the palette holds the file's bytes as read");
    return 0;
  }
  const uint32_t usedColours = ReadLittleEndian(header + 32, 4);
  // The shift is at most 8 here; a 4-bit bitmap with a zero field gives 16.
  const uint32_t n = usedColours != 0 ? usedColours : 1u << bitCount;
  // Compared while still unsigned, so 0xFFFFFFFF becomes 256 and not -1.
  return n > 256 ? 256 : static_cast<int>(n);
}

}  // namespace

platform::Palette DefaultPalette() {
  platform::Palette palette{};
  for (int i = 0; i < 256; ++i) {
    // Index 182 (binary 101 101 10) gives red 5 * 255 / 7 = 182, green 182 and blue 2 * 255 / 3 =
    // 170.
    palette[i].red = static_cast<uint8_t>(((i >> 5) & 7) * 255 / 7);
    palette[i].green = static_cast<uint8_t>(((i >> 2) & 7) * 255 / 7);
    palette[i].blue = static_cast<uint8_t>((i & 3) * 255 / 3);
    palette[i].flags = 0;
  }
  return palette;
}

platform::Palette LoadPaletteFromBitmap(const char* name) {
  platform::Palette palette = DefaultPalette();
  if (name == nullptr) return palette;
  std::FILE* file = std::fopen(name, "rb");
  if (file == nullptr) {
    common::Warn(std::string(name) + ": cannot be opened; the loading screen uses the default palette");
    return palette;
  }
  uint8_t fileHeader[FileHeaderSize];
  uint8_t infoHeader[InfoHeaderSize];
  uint8_t table[TableSize];
  // Filled beforehand because a short read overwrites only the bytes it gets.
  std::memcpy(table, palette.data(), TableSize);
  std::fread(fileHeader, 1, FileHeaderSize, file);
  const size_t infoRead = std::fread(infoHeader, 1, InfoHeaderSize, file);
  const size_t tableRead = std::fread(table, 1, TableSize, file);
  std::fclose(file);

  if (tableRead < TableSize) {
    common::Warn(std::string(name) +
                 ": shorter than a header and a 256-entry colour table; the entries it lacks keep the default palette");
  }
  // Only entries the file reached are colours; the rest stay the default palette as it was.
  const int n = std::min(UsedColours(infoHeader, infoRead, name), static_cast<int>(tableRead / 4));
  // Default entries are already red first, so swapping them would exchange their red and blue.
  // With 10 table bytes read, n is at most 2, and the partly read third entry is not swapped.
  for (int i = 0; i < n; ++i) std::swap(table[i * 4], table[i * 4 + 2]);
  std::memcpy(palette.data(), table, TableSize);
  return palette;
}

}  // namespace hm::assets
