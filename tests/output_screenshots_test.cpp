// Live screenshots: written on their own thread from a copy taken at once, in the offline
// frames' format, under a free name; a folder that cannot take them gives one warning, or
// sends them to the fallback folder with one warning.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/frame_buffers.h"
#include "loader_test_support.h"
#include "output/png_frames.h"
#include "output/screenshots.h"

namespace hm::output {
namespace {

using test_files::CapturedWarnings;
using test_files::TempFolder;

// Reads the whole file unchanged; one that cannot be opened gives an empty vector rather than an
// error.
std::vector<char> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Screenshots, NamedByShowTimeNeverOverwrittenAndLikeTheOfflineFrames) {
  TempFolder folder("screenshots");
  std::vector<uint8_t> frame(engine::FramePixels);
  // The index climbs by 31 every 640 pixels and wraps at 256: pixel 640 holds 31, pixel 5760 holds
  // 279 - 256 = 23.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 31 / 640);
  platform::Palette palette{};
  for (int i = 0; i < 256; ++i) palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 9, 0};
  const auto reference = folder.Path() / "reference.png";
  WriteIndexedPng(reference, frame.data(), engine::FrameWidth, engine::FrameHeight, palette);
  {
    // The inner block destroys the writer before any file is read back; the checks below count on
    // both shots being on disk by then.
    ScreenshotWriter writer(folder.Path());
    writer.Present(1234, frame.data(), palette);
    // The same show time again, so the plain name is already taken and this shot must get the
    // suffix -2.
    writer.Present(1234, frame.data(), palette);
    frame.assign(frame.size(), 0);  // the shots were copied when taken
  }
  // Shot number 1 adds no suffix, and the time is padded with zeros to six digits.
  EXPECT_EQ(ScreenshotFileName(1234, 1), "hollowmere-001234.png");
  for (const char* name : {"hollowmere-001234.png", "hollowmere-001234-2.png"}) {
    EXPECT_EQ(ReadBytes(folder.Path() / name), ReadBytes(reference)) << name;
  }
}

TEST(Screenshots, AFolderThatCannotTakeThemGivesOneWarningPerShot) {
  // Declared before the writer, so the message sink outlives it; the captured lines are read only
  // after the writer is gone.
  CapturedWarnings warnings;
  const std::vector<uint8_t> frame(engine::FramePixels);
  {
    ScreenshotWriter writer("/nonexistent-hollowmere-folder");
    writer.Present(40, frame.data(), platform::Palette{});
  }
  // ASSERT rather than EXPECT: with no warning captured, lines[0] below would index an empty
  // vector.
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_NE(warnings.lines[0].find("hollowmere-000040.png: cannot be written"), std::string::npos) << warnings.lines[0];
}

TEST(Screenshots, AFolderThatCannotTakeThemSendsTheRestToTheFallbackWithOneWarning) {
  TempFolder fallback("screenshots-fallback");
  CapturedWarnings warnings;
  const std::vector<uint8_t> frame(engine::FramePixels);
  {
    ScreenshotWriter writer("/nonexistent-hollowmere-folder", fallback.Path());
    writer.Present(40, frame.data(), platform::Palette{});
    // A second shot after the first has met the bad folder: it must reach the fallback without
    // adding another warning.
    writer.Present(80, frame.data(), platform::Palette{});
  }
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(warnings.lines[0], "hollowmere: /nonexistent-hollowmere-folder: cannot be written (No such file or "
                               "directory); screenshots go to " + fallback.Path().string());
  // The shot at 40, whose own write hit the bad folder, must turn up in the fallback too, not just
  // the later one.
  for (const char* name : {"hollowmere-000040.png", "hollowmere-000080.png"}) {
    EXPECT_TRUE(std::filesystem::exists(fallback.Path() / name)) << name;
  }
}

}  // namespace
}  // namespace hm::output
