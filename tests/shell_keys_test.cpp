// The camera keys: their moves, the log line and its number format, and the log file rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/extended.h"
#include "scenes/show_state.h"
#include "shell/keys.h"
#include "scratch.h"

namespace hm::shell {
namespace {

namespace fs = std::filesystem;

// Feeds keys to HandleKey, then reads back the camera globals and the log file it leaves. The
// camera values are shared by the whole process, so SetUp and TearDown both reset them, and a test
// that tries several key strings resets between them. TearDown returns to the previous directory
// while folder_ still exists. Type expects false from HandleKey, so Escape, which gives true, is
// checked by a direct call.
class CameraKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes::ResetShowState();
    // The log lives in the working directory: work in a scratch folder of the test's own.
    previous_ = fs::current_path();
    fs::current_path(folder_.Path());
  }
  void TearDown() override {
    fs::current_path(previous_);
    scenes::ResetShowState();
  }
  static std::string ReadLog() {
    // Binary mode keeps "\r\n" untranslated on Windows, so the comparison sees the exact bytes.
    std::ifstream file(CameraLogName, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  static void Type(const std::string& keys) {
    for (const char key : keys) EXPECT_FALSE(HandleKey(key)) << key;
  }

 private:
  const test_files::TempFolder folder_{"keys"};
  fs::path previous_;
};

TEST_F(CameraKeys, LogsTheStartValuesIntoAnExistingFile) {
  std::ofstream(CameraLogName).close();
  Type("u");
  const std::string line = "0.0000 0.0000 -4000.0000 0.000000 0.000000 0.000000\r\n";
  EXPECT_EQ(ReadLog(), line);
  Type("u");
  EXPECT_EQ(ReadLog(), line + line);  // appended, not rewritten
}

TEST_F(CameraKeys, WithoutTheFileNothingIsWritten) {
  Type("u");
  EXPECT_FALSE(fs::exists(CameraLogName));
}

TEST_F(CameraKeys, MovesAlongAndAcrossTheHeading) {
  struct Case {
    std::string keys;
    float x, y, z, rotZ;
    int32_t step;
  };
  // "s" takes the step from 10 to 55 before "z" adds it to CamY; "d" takes it to 5 before "a"
  // subtracts it.
  const Case cases[] = {
      {"i", 0, 0, -3990, 0, 10},
      {"l", 10, 0, -4000, 0, 10},
      {"k", 0, 0, -4010, 0, 10},
      {"j", -10, 0, -4000, 0, 10},
      {"sz", 0, 55, -4000, 0, 55},
      {"da", 0, -5, -4000, 0, 5},
      {"7", 0, 0, -4000, static_cast<float>(hm::common::ExtendedPi / 32), 10},
      {"SZUILKJA", 0, 0, -4000, 0, 10},  // upper case does nothing
  };
  for (const Case& c : cases) {
    scenes::ResetShowState();
    Type(c.keys);
    EXPECT_EQ(scenes::CamX, c.x) << c.keys;
    EXPECT_EQ(scenes::CamY, c.y) << c.keys;
    EXPECT_EQ(scenes::CamZ, c.z) << c.keys;
    EXPECT_EQ(scenes::CamRotZ, c.rotZ) << c.keys;
    EXPECT_EQ(scenes::CamStep, c.step) << c.keys;
  }
  // Turned a quarter round, forward is -x.
  scenes::ResetShowState();
  scenes::CamRotY = static_cast<float>(hm::common::ExtendedPi / 2);
  Type("i");
  EXPECT_EQ(scenes::CamX, -10.0f);
  // A float cannot hold pi/2 exactly, so its cosine is not quite zero and Z gets a tolerance.
  EXPECT_NEAR(scenes::CamZ, -4000.0f, 1e-3);
  EXPECT_TRUE(HandleKey(EscapeKey));
}

TEST(CameraLogFormat, FixedPointRoundedHalfAwayFromZero) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  };
  // 0.03125 is exactly 1/32, a true tie at four decimals: half to even would give 0.0312. 1e20
  // lies beyond 64-bit integers, and its nearest float must still print every digit.
  const Case cases[] = {
      {0.03125f, 4, "0.0313"},    {-0.03125f, 4, "-0.0313"},  {-0.00001f, 4, "-0.0000"},
      {0.0f, 6, "0.000000"},      {-4000.0f, 4, "-4000.0000"}, {9.99999f, 4, "10.0000"},
      {1e20f, 4, "100000002004087734272.0000"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value;
}

}  // namespace
}  // namespace hm::shell
