// A show folder where every file is wrong in its own way: truncated and oversized archives
// and entries, counts past a capacity and below zero, indices outside their lists, NaN and
// huge coordinates, paths of 0, 1, 2 and 1001 keys, malformed numbers, a 24-bit bitmap and
// a 12 MB file that is no MP3. The offline show must start, play frames of every slot
// without a fault, and report each problem once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <string>

#include "assets/catalogue.h"
#include "engine/mesh.h"
#include "loader_test_support.h"
#include "platform/null_platform.h"
#include "shell/show_runner.h"
#include "shell/startup.h"
#include "shell/timeline.h"

namespace hm::shell {
namespace {

using test_files::CapturedWarnings;
using test_files::TempFolder;
using test_files::ZipEntry;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// A ".geometry" entry: the given count, then the faces, each corner at the given point.
std::string GeometryEntry(int32_t count, const std::vector<std::array<float, 3>>& corners) {
  std::string bytes(sizeof count, '\0');
  std::memcpy(bytes.data(), &count, sizeof count);
  for (const auto& point : corners) {
    engine::TMeshFace face{};
    for (int k = 0; k < 3; ++k) face.Corner[k] = {point[0] + 90 * k, point[1] + 70 * (k == 1), point[2], 0.5f, 1e30f, 0, 0};
    bytes.append(reinterpret_cast<const char*>(&face), sizeof face);
  }
  return bytes;
}

std::string Repeated(const std::string& line, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += line;
  return text;
}

// A bitmap header that says 24 bits per pixel: no colour table to take a palette from.
std::string TwentyFourBitBitmap() {
  std::string bytes(54 + 12, '\0');
  bytes[0] = 'B', bytes[1] = 'M';
  bytes[14] = 40;   // header size
  bytes[18] = 2;    // width
  bytes[22] = 2;    // height
  bytes[26] = 1;    // planes
  bytes[28] = 24;   // bits per pixel
  return bytes;
}

void WriteHostileFolder(const TempFolder& folder) {
  // graphics.pck: a whole archive cut off before its directory.
  const std::string graphics = (folder.Path() / "graphics-whole.pck").string();
  ASSERT_TRUE(test_files::WriteZip(graphics, {{"scene1-map.frm", std::string(4194304, 'x')}}));
  std::filesystem::resize_file(graphics, std::filesystem::file_size(graphics) / 2);
  std::filesystem::rename(graphics, folder.Path() / "graphics.pck");

  const float huge = 1e30f;
  ASSERT_TRUE(test_files::WriteZip(
      (folder.Path() / "geometrys.pck").string(),
      {
          {"glower.geometry", std::string(1802241, '\x7f')},                   // over its capacity
          {"scene1.geometry", GeometryEntry(14000, {{0, 0, 100}})},            // count over capacity
          {"scene2.geometry", GeometryEntry(-7, {{0, 0, 100}})},               // negative count
          {"scene71.geometry", GeometryEntry(3, {{NaN, 0, 50}, {huge, -huge, 10}, {0, 0, Inf}})},
          {"scene8.geometry", GeometryEntry(5, {{0, 0, 100}})},                // fewer faces than counted
          {"scene9.geometry", GeometryEntry(2, {{-huge, huge, huge}, {0, NaN, 5}})},
          {"scenea1.geometry", "\x01\x02"},                                    // no room for a count
          {"sceneb.geometry", GeometryEntry(1, {{-5000, 0, 3}})},              // crosses the near limit
          {"scenebc.geometry", GeometryEntry(1, {{NaN, NaN, NaN}})},
          {"scenebv.geometry", GeometryEntry(1, {{huge, 0, 200}})},
      }));

  folder.Write("data/sky.obj",
               "sky\n3\n1 0 0\n1 1 0\nnan 1e30 0\n2\n0 1 2\n0 1 99\n0 0\n1 0\n0.5 x\n");
  folder.Write("data/scene2add.obj", "-4\n1 2 3\n2\n0 1 2\n5 6 7\n20000\n1 0 0 0 1 0\n1\n0 1 2\n");
  folder.Write("data/scene2.camera", "0\n");
  folder.Write("data/scene4.camera", "1\n0 -300 0 0 0 0\n");
  folder.Write("data/scene7.camera", "2\n0 0 0 0 0 0\n0 0 -900 0 0 0\n");
  folder.Write("data/scene8.camera", "1001\n" + Repeated("10 -50 1e30 0.1 nan 0\n", 1001));
  folder.Write("data/sceneb.camera", "5\n1 2 abc 4 5 6\n7 8 9\n");
  folder.Write("demo.bmp", TwentyFourBitBitmap());
  folder.Write("data/qenn_hollow.mp3", std::string(12'000'000, 'n'));
}

class HostileFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteHostileFolder(folder);
    std::filesystem::current_path(folder.Path());
  }
  void TearDown() override {
    std::filesystem::current_path(startFolder);
    assets::ClearCatalogueBuffers();
  }
  std::filesystem::path startFolder = std::filesystem::current_path();
  TempFolder folder{"hostile"};
  CapturedWarnings warnings;
};

TEST_F(HostileFolder, ShowPlaysEverySlotAndSaysEachProblemOnce) {
  StartShow(StartupPlan{});
  platform::NullDisplay sink;
  // The start, a moment the finale replays, and the end of every slot; the frame past the show.
  for (int slot = 0; slot < SlotCount; ++slot) {
    for (const int32_t t : {0, 7261, 43480}) {
      const int32_t from = SlotStart(slot) + t;
      OfflineClock clock(from);
      RenderOfflineRange(clock, sink, {from, from + 80});
    }
  }
  OfflineClock clock(ShowLength - 10);
  RenderOfflineRange(clock, sink, {ShowLength - 10, ShowLength + 100});
  EXPECT_EQ(sink.presentedTimes.size(), 10u * 3 * 3 + 2);  // the last run ends past the show

  const std::set<std::string> distinct(warnings.lines.begin(), warnings.lines.end());
  EXPECT_EQ(distinct.size(), warnings.lines.size()) << "a problem was reported twice";
  for (const char* named : {"graphics.pck", "glower.geometry", "scene1.geometry", "scene2.geometry",
                            "scene8.geometry", "scenea1.geometry", "data/sky.obj", "data/scene2add.obj",
                            "data/scene2.camera", "data/scene8.camera", "data/sceneb.camera", "demo.bmp",
                            "data/qenn_hollow.mp3"}) {
    EXPECT_GE(warnings.Containing(named), 1) << named;
  }
}

}  // namespace
}  // namespace hm::shell
