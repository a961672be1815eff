// Camera paths: the file format (split keys, trailing text, CR LF, bad counts), the Hermite
// curve, and the choice of segment over a 43570 ms flight, including its last milliseconds.
#include <gtest/gtest.h>

#include <string>

#include "paths/camera_path.h"
#include "scenes/show_state.h"
#include "loader_test_support.h"

namespace hm::paths {
namespace {

using engine::TCameraPose;
using hm::test_files::CapturedWarnings;
using hm::test_files::TempFolder;

TCameraPath Path;

TCameraPose ShowCamera() {
  return {scenes::CamX, scenes::CamY, scenes::CamZ, scenes::CamRotX, scenes::CamRotY, scenes::CamRotZ};
}

void ExpectPose(const TCameraPose& actual, const TCameraPose& expected) {
  EXPECT_EQ(actual.PosX, expected.PosX);
  EXPECT_EQ(actual.PosY, expected.PosY);
  EXPECT_EQ(actual.PosZ, expected.PosZ);
  EXPECT_EQ(actual.RotX, expected.RotX);
  EXPECT_EQ(actual.RotY, expected.RotY);
  EXPECT_EQ(actual.RotZ, expected.RotZ);
}

// Key k of a test path: distinct, unevenly spaced values in every field.
TCameraPose TestKey(int k) {
  const float a = static_cast<float>(k * k) * 3.25f + static_cast<float>(k);
  return {a, -a * 0.5f, 1000.0f - a, 0.01f * static_cast<float>(k), -0.02f * static_cast<float>(k), 0.125f * a};
}

std::string PathFile(int keys) {
  std::string text = std::to_string(keys) + "\n";
  char line[200];
  for (int k = 0; k < keys; ++k) {
    const TCameraPose p = TestKey(k);
    std::snprintf(line, sizeof line, "%.9g %.9g %.9g %.9g %.9g %.9g\n", p.PosX, p.PosY, p.PosZ, p.RotX, p.RotY, p.RotZ);
    text += line;
  }
  return text;
}

// The pose the spline gives in segment i at position s, with key n read as zeros.
TCameraPose Expected(int i, float s, int n) {
  auto key = [n](int k) { return k < n ? TestKey(k) : TCameraPose{}; };
  const TCameraPose k0 = key(i), k1 = key(i + 1), k2 = key(i + 2);
  auto eval = [&](float TCameraPose::*f) {
    return EvalCameraPath(k0.*f, k1.*f, k1.*f - k0.*f, k2.*f - k1.*f, s);
  };
  return {eval(&TCameraPose::PosX), eval(&TCameraPose::PosY), eval(&TCameraPose::PosZ),
          eval(&TCameraPose::RotX), eval(&TCameraPose::RotY), eval(&TCameraPose::RotZ)};
}

class CameraPathTest : public ::testing::Test {
 protected:
  void SetUp() override { scenes::ResetShowState(); }
  void TearDown() override { scenes::ResetShowState(); }
  void Load(const std::string& text) { LoadCameraPath(folder.Write("data/scene2.camera", text).c_str(), Path); }
  TCameraPose Sample(int32_t t, int32_t span) {
    SampleCameraPath(Path, t, span);
    return ShowCamera();
  }
  TempFolder folder{"camera-path"};
  CapturedWarnings warnings;
};

TEST(EvalCameraPath, HermiteValues) {
  EXPECT_EQ(EvalCameraPath(3.7f, -2.0f, 100.0f, -50.0f, 0.0f), 3.7f);
  EXPECT_EQ(EvalCameraPath(0.0f, 1.0f, 1.0f, 1.0f, 0.5f), 0.5f);    // equal tangents: a straight line
  EXPECT_EQ(EvalCameraPath(0.0f, 0.0f, 1.0f, 0.0f, 0.5f), 0.125f);  // s - 2s^2 + s^3
  EXPECT_EQ(EvalCameraPath(5.0f, 5.0f, 0.0f, 0.0f, 0.75f), 5.0f);   // still keys, still camera
}

// n = 10 over 43570 ms: eight segments of L = 5446 ms and 2 ms left over.
TEST_F(CameraPathTest, SegmentsOfTenKeyFlight) {
  Load(PathFile(10));
  ASSERT_EQ(Path.Count, 10);
  struct Case {
    int32_t t;
    int segment;
    float s;
  };
  for (const Case& c : {Case{0, 0, 0.0f}, Case{5446, 1, 0.0f}, Case{5447, 1, 1.0f / 5446},
                        Case{43567, 7, 5445.0f / 5446}, Case{43568, 8, 0.0f}, Case{43569, 8, 1.0f / 5446}}) {
    SCOPED_TRACE(c.t);
    ExpectPose(Sample(c.t, 43570), Expected(c.segment, c.s, 10));
  }
  ExpectPose(Sample(0, 43570), TestKey(0));
  ExpectPose(Sample(5446, 43570), TestKey(1));
  ExpectPose(Sample(43568, 43570), TestKey(8));
  // Scene 4 flies its path at half speed over half the span: scene time 43569 samples 21784,
  // which starts segment 8 (L = 2723).
  ExpectPose(Sample(43569 / 2, 21785), TestKey(8));
  EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(CameraPathTest, TimeHeldInsideTheFlight) {
  Load(PathFile(10));
  ExpectPose(Sample(-500, 43570), TestKey(0));
  ExpectPose(Sample(43570, 43570), Expected(8, 1.0f / 5446, 10));
  ExpectPose(Sample(2000000000, 43570), Expected(8, 1.0f / 5446, 10));
  ExpectPose(Sample(100, 0), TestKey(0));  // no segment length
}

// With 1000 keys the 656 ms left over are longer than a 43 ms segment: the camera holds the
// last point of segment 998 instead of reading keys past the end.
TEST_F(CameraPathTest, FullPathStaysInsideItsKeys) {
  Load(PathFile(1000));
  ASSERT_EQ(Path.Count, 1000);
  ExpectPose(Sample(43569, 43570), Expected(998, 42.0f / 43, 1000));
  ExpectPose(Sample(42956, 43570), Expected(998, 42.0f / 43, 1000));
}

TEST_F(CameraPathTest, ShortPaths) {
  Load("2\n1 2 3 4 5 6\n7 8 9 10 11 12\n");
  ExpectPose(Sample(1000, 43570), {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(warnings.Containing("2 keys are too few for a flight, which needs 3; the camera stands at the first key"),
            1);

  scenes::CamX = 77;
  LoadCameraPath((folder.Path() / "data/missing.camera").c_str(), Path);
  EXPECT_EQ(Path.Count, 0);
  EXPECT_EQ(Sample(1000, 43570).PosX, 77);  // an empty path leaves the camera where it was
  EXPECT_EQ(warnings.Containing("missing.camera: cannot be opened; the path is empty and the camera stays where it is"),
            1);
}

// Numbers are a stream: a key may spread over two lines, and the skip after its sixth number
// discards the rest of that line.
TEST_F(CameraPathTest, KeyLayout) {
  const std::string text =
      "3 keys follow\r\n"
      "1 2 3 4 5 6 trailing words 99\r\n"
      "7 8 9\r\n"
      "10 11 12 99 99\r\n"
      "-1.5 2.5E3 +0 1e-1 0 -0\r\n";
  Load(text);
  ASSERT_EQ(Path.Count, 3);
  ExpectPose(Path.Keys[0], {1, 2, 3, 4, 5, 6});
  ExpectPose(Path.Keys[1], {7, 8, 9, 10, 11, 12});
  ExpectPose(Path.Keys[2], {-1.5f, 2500, 0, 0.1f, 0, 0});
  EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(CameraPathTest, BadCounts) {
  struct Case {
    const char* name;
    std::string text;
    int32_t count;
    const char* warning;
  };
  const Case cases[] = {
      {"over capacity", PathFile(1001), 1000, "1001 keys exceed the capacity of 1000; the first 1000 are used"},
      {"ends early", "10\n1 1 1 1 1 1\n2 2 2 2 2 2\n3 3 3 3 3 3\n4 4 4", 3, "ends at line 5 before all its numbers"},
      {"negative", "-3\n1 1 1 1 1 1\n", 0, "a count of -3 keys; none are read"},
      {"malformed count", "ten\n1 1 1 1 1 1\n", 0, "line 1: \"ten\" is not an integer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    common::ResetWarnings();
    warnings.lines.clear();
    Load(c.text);
    EXPECT_EQ(Path.Count, c.count);
    EXPECT_EQ(warnings.Containing(c.warning), 1);
    for (int k = c.count; k < MaxPathKeys; ++k) ASSERT_EQ(Path.Keys[k].PosX, 0.0f) << k;
  }
}

}  // namespace
}  // namespace hm::paths
