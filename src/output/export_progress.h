// The export's progress on stderr: on a terminal one line rewritten in place a few times a
// second; in a log (stderr not a terminal) one plain line per 5 percent and the last one.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace hm::output {

// "42%, 31.5 frames/s, 3:01 left": how far an export is at `framesPerSecond` (0: no rate yet).
std::string FormatProgress(int32_t framesDone, int32_t frameCount, double framesPerSecond);

class ExportProgress {
 public:
  // Lines go to `out`; `terminal` picks the rewritten line over plain lines.
  ExportProgress(int32_t frameCount, std::FILE* out, bool terminal);
  ~ExportProgress() { End(); }
  ExportProgress(const ExportProgress&) = delete;
  ExportProgress& operator=(const ExportProgress&) = delete;

  // Counts one more frame sent and tells so when it is time.
  void FrameDone();
  // Ends the rewritten line, so that what follows starts on a line of its own.
  void End();

 private:
  bool IsTimeToTell(bool last) const;
  void Tell(const std::string& line);

  int32_t frameCount_;
  std::FILE* out_;
  bool terminal_;
  int32_t framesDone_ = 0;
  std::chrono::steady_clock::time_point firstFrame_;
  std::chrono::steady_clock::time_point lastTold_;
  int64_t stepsTold_ = 0;     // plain lines: the 5-percent steps told so far
  int shownLength_ = 0;       // terminal: characters of the line shown, 0 while none is
};

}  // namespace hm::output
