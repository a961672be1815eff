// Scene 0's scrolling strip: the type must fit inside the 1280 columns, leaving a dark gap
// where the strip wraps round (type set too large is cut off at the seam, with no error).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content_table.h"

namespace hm::content {
namespace {

Bytes MadeEntry(const std::string& name) {
  ContentTable table;
  AddScene0Content(table);
  for (const ContentPiece& piece : table.Entries())
    if (piece.name == name) return piece.make();
  return {};
}

TEST(Scene0Strip, TypeClearOfTheSeamAndOpenInTheMiddle) {
  constexpr int kWidth = 1280, kRows = 176;
  const Bytes strip = MadeEntry("scene0-sharp.frm");
  ASSERT_EQ(strip.size(), static_cast<size_t>(kWidth * kRows));
  for (int y = 48; y < 128; ++y) {  // rows of the letters, clear of the open top and bottom edges
    for (int x : {0, 1, 2, kWidth - 3, kWidth - 2, kWidth - 1}) EXPECT_LE(strip[y * kWidth + x], 16) << x << "," << y;
  }
  EXPECT_GT(std::count(strip.begin() + 48 * kWidth, strip.begin() + 128 * kWidth, 255), 10000);
}

}  // namespace
}  // namespace hm::content
