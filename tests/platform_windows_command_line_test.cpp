// The Windows command line built from arguments: each case is one argument as the C runtime
// splits it back; the quoting that the Windows export's ffmpeg command depends on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows_command_line.h"

namespace {

using hm::platform::WindowsCommandLine;

TEST(WindowsCommandLine, EachArgumentReadsBackAsItself) {
  struct Case {
    std::string argument;
    std::string written;
  };
  const Case cases[] = {
      {"-i", "-i"},
      {"file:C:\\Shows\\hollowmère\\show.mp4", "file:C:\\Shows\\hollowmère\\show.mp4"},  // no quote: \ is itself
      {"file:C:\\My Shows\\show.mp4", "\"file:C:\\My Shows\\show.mp4\""},
      {"", "\"\""},
      {"a\tb", "\"a\tb\""},
      {"C:\\My Shows\\", "\"C:\\My Shows\\\\\""},   // a last backslash would escape the closing quote
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\\"b", "\"a\\\\\\\"b\""},                  // backslash then quote: \\ then \"
      {"a\\\\b c", "\"a\\\\b c\""},                  // backslashes before another letter stay
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WindowsCommandLine({c.argument}), c.written) << c.argument;
    EXPECT_EQ(WindowsCommandLine({"ffmpeg", c.argument, "-y"}), "ffmpeg " + c.written + " -y") << c.argument;
  }
}

}  // namespace
