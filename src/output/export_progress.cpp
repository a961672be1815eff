// The export's progress line: rewritten with carriage returns on a terminal, plain lines in logs.
#include "output/export_progress.h"

#include <algorithm>
#include <cmath>

namespace hm::output {

namespace {

constexpr double TerminalEverySeconds = 0.25;
// Percentages are divided by this in whole numbers, so 5 to 9 percent all count as step 1.
constexpr int64_t LogEveryPercent = 5;

std::string MinutesAndSeconds(double seconds) {
  // Rounding comes before the split: 59.6 s becomes 60 and prints as 1:00, not 0:60. Hours are not
  // split off, so 3725 s prints as 62:05.
  const long whole = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

int64_t Percent(int32_t framesDone, int32_t frameCount) {
  // Widened before multiplying, as 100 times a frame count above 21474836 overflows 32 bits. The
  // division rounds down, so 999 of 1000 is still 99; an empty export counts as done.
  return frameCount > 0 ? int64_t{framesDone} * 100 / frameCount : 100;
}

}  // namespace

std::string FormatProgress(int32_t framesDone, int32_t frameCount, double framesPerSecond) {
  std::string line = std::to_string(Percent(framesDone, frameCount)) + "%";
  // Without a rate only the percentage is shown, which also avoids dividing by zero. With 420 of
  // 1000 frames at 31.5 a second, the remaining 580 take 18.4 s: "0:18 left".
  if (framesPerSecond > 0) {
    char rate[32];
    std::snprintf(rate, sizeof rate, ", %.1f frames/s", framesPerSecond);
    line += rate;
    line += ", " + MinutesAndSeconds((frameCount - framesDone) / framesPerSecond) + " left";
  }
  return line;
}

ExportProgress::ExportProgress(int32_t frameCount, std::FILE* out, bool terminal)
    : frameCount_(frameCount), out_(out), terminal_(terminal) {}

void ExportProgress::FrameDone() {
  const auto now = std::chrono::steady_clock::now();
  // The clock starts here and not in the constructor, so preparation before the first frame does
  // not lower the rate.
  if (framesDone_ == 0) firstFrame_ = now;
  ++framesDone_;
  if (!IsTimeToTell(framesDone_ >= frameCount_)) return;
  const double seconds = std::chrono::duration<double>(now - firstFrame_).count();
  // The rate counts the frames after the first, which only started the clock.
  const double rate = seconds > 0 ? (framesDone_ - 1) / seconds : 0.0;
  Tell("hollowmere: export " + FormatProgress(framesDone_, frameCount_, rate));
  lastTold_ = now;
  // Stores the step reached instead of adding one: if a frame jumps over several steps, one line
  // covers them all.
  stepsTold_ = Percent(framesDone_, frameCount_) / LogEveryPercent;
}

bool ExportProgress::IsTimeToTell(bool last) const {
  if (last) return true;
  if (!terminal_) return Percent(framesDone_, frameCount_) / LogEveryPercent > stepsTold_;
  // The first line is shown at once, since lastTold_ has no meaning until something was told.
  return shownLength_ == 0 ||
         std::chrono::duration<double>(std::chrono::steady_clock::now() - lastTold_).count() >= TerminalEverySeconds;
}

void ExportProgress::Tell(const std::string& line) {
  if (terminal_) {
    // If 40 characters were shown and the new line has 37, three blanks follow it; without them
    // the old tail would stay visible.
    const int cover = std::max(0, shownLength_ - static_cast<int>(line.size()));  // blanks over a longer line
    std::fprintf(out_, "\r%s%*s", line.c_str(), cover, "");
    shownLength_ = static_cast<int>(line.size());
  } else {
    std::fprintf(out_, "%s\n", line.c_str());
  }
  std::fflush(out_);
}

void ExportProgress::End() {
  // Plain lines leave the length at 0, so a log gets no blank line, and the destructor adds
  // nothing after an explicit End.
  if (shownLength_ == 0) return;
  std::fputc('\n', out_);
  std::fflush(out_);
  shownLength_ = 0;
}

}  // namespace hm::output
