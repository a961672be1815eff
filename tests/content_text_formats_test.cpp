// The show's text formats as the generator writes them: layout line by line, and numbers
// that read back to the very same singles whichever way a reader converts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "kit/text_formats.h"

namespace hm::content {
namespace {

TEST(SkyFormat, ObjectLayoutWithZxyVertexLines) {
  SkyObject object;
  object.header = "dome";
  object.vertices = {{1, 2, 3, 0.25f, 0.5f}, {-1, 0, 0.5f, 1, 0}, {0, 0, 0, 0, 1}};
  object.faces = {{0, 1, 2}};
  EXPECT_EQ(FormatSkyModel({object}),
            "dome\n3\n3 1 2\n0.5 -1 0\n0 0 0\n1\n3 0 1 2\n0.25 0.5\n1 0\n0 1\n#\n");
}

TEST(TwoBlockFormat, PositionsFlipYAndDirectionsDoNot) {
  const VectorBlock positions{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {{0, 1, 2}}};
  const VectorBlock directions{{{0, 1, 0}, {0, -1, 0}, {1, 0, 0}}, {{2, 1, 0}}};
  EXPECT_EQ(FormatTwoBlockModel(positions, directions),
            "3\n1 -2 3\n4 -5 6\n7 -8 9\n1\n3 0 1 2\n3\n0 1 0\n0 -1 0\n1 0 0\n1\n3 2 1 0\n");
}

TEST(CameraFormat, CountThenSixNumbersPerKey) {
  EXPECT_EQ(FormatCameraPath({{1, -2, 3.5f, 0.25f, -0.5f, 0}, {0, 0, 0, 0, 0, 1}}),
            "2\n1 -2 3.5 0.25 -0.5 0\n0 0 0 0 0 1\n");
}

// Every printed number converts back to its single both directly and by way of a wider
// type (a reader may parse into long double and round to single afterwards).
TEST(TextNumbers, ReadBackExactly) {
  const float values[] = {0.1f,     1.0f / 3,   -2.5e-3f,  123456.789f, 1e-7f, 3.4e38f, -1.17549435e-38f,
                          2047.0f / 2048, 0.99999994f, 16777215.0f, std::nextafter(1.0f, 2.0f)};
  for (const float value : values) {
    const std::string text = FormatCameraPath({{value, 0, 0, 0, 0, 0}});
    std::istringstream lines(text);
    std::string count, number;
    lines >> count >> number;
    const float direct = std::strtof(number.c_str(), nullptr);
    const float wide = static_cast<float>(std::strtold(number.c_str(), nullptr));
    EXPECT_EQ(std::memcmp(&direct, &value, 4), 0) << number;
    EXPECT_EQ(std::memcmp(&wide, &value, 4), 0) << number;
  }
}

}  // namespace
}  // namespace hm::content
