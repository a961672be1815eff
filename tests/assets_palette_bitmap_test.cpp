// The palette file loader: default cube, colour-table swaps, raw entries, short files.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "assets/palette_bitmap.h"
#include "common/diagnostics.h"
#include "scratch.h"

namespace hm::assets {
namespace {

namespace fs = std::filesystem;

// A bitmap file: 14-byte file header, 40-byte info header, then bytes 0, 1, 2, ... (mod 256).
std::vector<uint8_t> Bitmap(uint32_t headerSize, uint16_t bitCount, uint32_t usedColours, size_t tableBytes) {
  std::vector<uint8_t> bytes(14 + 40 + tableBytes, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  // Writes the low `count` bytes of the value, lowest first, as bitmap headers store their
  // numbers.
  auto put = [&](size_t at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  // Only the header size, the bits per pixel and the number of used colours are filled in; other
  // header fields stay zero. The colour table starts at byte 54, so its entry i holds 4 * i to 4 *
  // i + 3, mod 256.
  put(14, headerSize, 4);
  put(14 + 14, bitCount, 2);
  put(14 + 32, usedColours, 4);
  for (size_t i = 0; i < tableBytes; ++i) bytes[54 + i] = static_cast<uint8_t>(i);
  return bytes;
}

// Collects the warnings in messages. A warning already given is not repeated, so SetUp resets them
// to keep the tests independent of their order.
class PaletteFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    common::ResetWarnings();
    common::SetMessageSink([this](std::string_view line) { messages.emplace_back(line); });
  }
  void TearDown() override {
    // The sink captures this fixture, so it must be gone before the fixture is.
    common::SetMessageSink({});
  }
  platform::Palette Load(const std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing flushes the bytes, so the loader sees the whole file.
    std::fclose(file);
    return LoadPaletteFromBitmap(path.c_str());
  }
  const test_files::TempFolder folder{"palette"};
  const fs::path path = folder.Path() / "palette.bmp";
  std::vector<std::string> messages;
};

TEST(DefaultPalette, ColourCube) {
  const platform::Palette palette = LoadPaletteFromBitmap(nullptr);
  struct Case {
    int entry, red, green, blue;
  };
  // The index is three bits of red, three of green and two of blue: 0x24 is 001 001 00, one
  // seventh of 255 in red and green, which gives 36.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{255, 255, 255, 255}, Case{0xE0, 255, 0, 0}, Case{0x1C, 0, 255, 0},
                        Case{0x03, 0, 0, 255}, Case{0x24, 36, 36, 0}}) {
    EXPECT_EQ(palette[c.entry].red, c.red) << c.entry;
    EXPECT_EQ(palette[c.entry].green, c.green) << c.entry;
    EXPECT_EQ(palette[c.entry].blue, c.blue) << c.entry;
  }
}

TEST_F(PaletteFileTest, EightBitWithUsedColoursZeroSwapsAll) {
  // Zero used colours stands for the full 256 at 8 bits. The file's order is blue, green, red, so
  // red is byte 4 * i + 2.
  const platform::Palette palette = Load(Bitmap(40, 8, 0, 1024));
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(palette[i].red, static_cast<uint8_t>(4 * i + 2));
    EXPECT_EQ(palette[i].green, static_cast<uint8_t>(4 * i + 1));
    EXPECT_EQ(palette[i].blue, static_cast<uint8_t>(4 * i));
    EXPECT_EQ(palette[i].flags, static_cast<uint8_t>(4 * i + 3));
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(PaletteFileTest, FourBitSwapsSixteenAndKeepsTheRawRest) {
  const platform::Palette palette = Load(Bitmap(40, 4, 0, 1024));
  // At 4 bits the table has 16 colours: entry 15, bytes 60 to 63, is the last one swapped.
  EXPECT_EQ(palette[15].red, 62);
  EXPECT_EQ(palette[15].blue, 60);
  EXPECT_EQ(palette[16].red, 64);  // raw: blue, green, red order left as read
  EXPECT_EQ(palette[16].blue, 66);
}

TEST_F(PaletteFileTest, TwentyFourBitKeepsTheRawBytes) {
  const platform::Palette palette = Load(Bitmap(40, 24, 0, 1024));
  EXPECT_EQ(palette[0].red, 0);
  EXPECT_EQ(palette[0].blue, 2);
  // Byte 4 * 255 = 1020, which is 252 mod 256.
  EXPECT_EQ(palette[255].red, 252);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("24 bits per pixel"), std::string::npos);
}

TEST_F(PaletteFileTest, ShortFileKeepsTheDefaultBeyondItsEnd) {
  const platform::Palette palette = Load(Bitmap(40, 8, 0, 40));  // ten entries
  // The last entry the file holds, bytes 36 to 39; from entry 10 on the default cube shows
  // through.
  EXPECT_EQ(palette[9].red, 38);
  EXPECT_EQ(palette[10].red, DefaultPalette()[10].red);
  EXPECT_EQ(palette[255].blue, 255);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("shorter"), std::string::npos);
}

TEST_F(PaletteFileTest, MissingFileWarnsOnceAndKeepsTheDefault) {
  EXPECT_EQ(LoadPaletteFromBitmap("no-such-file.bmp")[0xE0].red, 255);
  // The second load must add no message.
  LoadPaletteFromBitmap("no-such-file.bmp");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "hollowmere: no-such-file.bmp: cannot be opened; the loading screen uses the default palette");
}

}  // namespace
}  // namespace hm::assets
