// The palette bitmap writer: headers the show's palette loader reads, the colour table at
// byte 54, and rows stored bottom-up with padding.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "assets/palette_bitmap.h"
#include "content_folder.h"
#include "show/loading_screen.h"
#include "kit/palette_bitmap_writer.h"
#include "scratch.h"

namespace hm::content {
namespace {

uint32_t Read(const std::vector<uint8_t>& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

TEST(PaletteBitmapWriter, HeadersTableAndBottomUpPaddedRows) {
  Palette256 palette{};
  palette[1] = {10, 20, 30};
  const std::vector<uint8_t> indices{1, 2, 3, 4, 5, 6};  // 3 x 2, rows top-down
  const std::vector<uint8_t> bytes = EncodePaletteBitmap(3, 2, indices, palette);
  ASSERT_EQ(bytes.size(), 54u + 1024u + 2 * 4);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  EXPECT_EQ(Read(bytes, 2, 4), bytes.size());
  EXPECT_EQ(Read(bytes, 10, 4), 1078u);
  EXPECT_EQ(Read(bytes, 14, 4), 40u);
  EXPECT_EQ(Read(bytes, 28, 2), 8u);
  EXPECT_EQ(Read(bytes, 46, 4), 256u);
  EXPECT_EQ(bytes[54 + 4], 30);  // entry 1: blue, green, red, reserved
  EXPECT_EQ(bytes[54 + 5], 20);
  EXPECT_EQ(bytes[54 + 6], 10);
  const uint8_t rows[8] = {4, 5, 6, 0, 1, 2, 3, 0};  // bottom row first, each padded to 4
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bytes[1078 + i], rows[i]) << i;
}

TEST(PaletteBitmapWriter, TheShowReadsTheLoadingPaletteBack) {
  const test_files::TempFolder folder{"content-demo"};
  const std::filesystem::path file = folder.Path() / "demo.bmp";
  WriteFile(file, DemoBitmap());
  const platform::Palette read = assets::LoadPaletteFromBitmap(file.c_str());
  const Palette256 written = LoadingPalette();
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(read[i].red, written[i].red) << i;
    EXPECT_EQ(read[i].green, written[i].green) << i;
    EXPECT_EQ(read[i].blue, written[i].blue) << i;
  }
  EXPECT_EQ(read[0].red, 0);
  EXPECT_EQ(read[255].blue, 255);
}

}  // namespace
}  // namespace hm::content
