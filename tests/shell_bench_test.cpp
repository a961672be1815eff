// The benchmark's figures: the statistics of a group of frames, and a short run's report
// grouped by scene, as a table and as JSON.
#include <gtest/gtest.h>

#include <string>

#include "assets/catalogue.h"
#include "engine/painting.h"
#include "loader_test_support.h"
#include "shell/bench.h"

namespace hm::shell {
namespace {

TEST(BenchFigures, MeanPercentileWorstAndSpeed) {
  FrameTimes times;
  for (int i = 1; i <= 200; ++i) times.Add(i == 150 ? 50.0 : 2.0, 1000 + 40 * i);
  EXPECT_DOUBLE_EQ(times.MeanMs(), (199 * 2.0 + 50) / 200);
  EXPECT_DOUBLE_EQ(times.P99Ms(), 2.0);  // rank 198 of 200: the one slow frame lies above it
  EXPECT_DOUBLE_EQ(times.WorstMs(), 50.0);
  EXPECT_EQ(times.WorstAt(), 1000 + 40 * 150);
  EXPECT_DOUBLE_EQ(times.FirstMs(), 2.0);
  EXPECT_NEAR(times.RealtimeMultiple(), 200 * 40.0 / (199 * 2.0 + 50), 1e-9);
  EXPECT_EQ(FrameTimes{}.P99Ms(), 0.0);
  EXPECT_EQ(FrameTimes{}.FirstMs(), 0.0);

  FrameTimes opening;  // a first frame that is neither the slowest, the quickest nor the last
  for (const double ms : {2.0, 1.0, 3.5}) opening.Add(ms, 0);
  EXPECT_DOUBLE_EQ(opening.FirstMs(), 2.0);
}

TEST(BenchRun, GroupsFramesByScene) {
  test_files::TempFolder folder("bench");
  const auto startFolder = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  test_files::CapturedWarnings warnings;  // the empty folder has no show files
  engine::SetPaintingThreads(2);
  const BenchResult result = RunBench({21705, 21865});  // the last frames of scene 0, the first of scene 1
  engine::SetPaintingThreads(1);
  std::filesystem::current_path(startFolder);
  assets::ClearCatalogueBuffers();

  EXPECT_EQ(result.whole.ms.size(), 5u);
  EXPECT_EQ(result.slots[0].ms.size(), 2u);
  EXPECT_EQ(result.slots[1].ms.size(), 3u);
  const std::string json = FormatBenchJson(result);
  for (const char* key : {"\"whole\": {", "\"scenes\": {\"0\": {", "\"1\": {", "\"mean_ms\"", "\"p99_ms\"",
                          "\"worst_ms\"", "\"first_ms\"", "\"frames\": 5", "\"seconds\"", "\"realtime_x\"",
                          "\"startup_s\"", "\"threads\": 2"}) {
    EXPECT_NE(json.find(key), std::string::npos) << key << " in " << json;
  }
  EXPECT_NE(FormatBenchTable(result).find("whole"), std::string::npos);
  EXPECT_NE(FormatBenchTable(result).find("on 2 threads"), std::string::npos);
}

}  // namespace
}  // namespace hm::shell
