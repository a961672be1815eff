// Offline frame writer: every N-th presented frame as DIR/frame-TTTTTT.png, an 8-bit
// indexed 640x480 PNG with the frame's palette, TTTTTT the frame's show time in ms.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/display.h"

namespace hm::output {

// Writes one 8-bit indexed PNG. Throws std::runtime_error naming the file on failure.
void WriteIndexedPng(const std::filesystem::path& file, const uint8_t* pixels, int width, int height,
                     const platform::Palette& palette);

// The same into a file already open for writing; `file` names it in the error.
void WriteIndexedPng(std::FILE* out, const std::filesystem::path& file, const uint8_t* pixels, int width, int height,
                     const platform::Palette& palette);

// "frame-000400.png" for 400 ms.
std::string FrameFileName(int32_t showTime);

class PngFrameWriter : public platform::Display {
 public:
  // Creates the folder if needed; throws std::runtime_error when it cannot be used.
  PngFrameWriter(std::filesystem::path folder, int every);
  void Present(int32_t showTime, const uint8_t* frame, const platform::Palette& palette) override;
  platform::InputEvents PumpEvents() override { return {}; }

 private:
  std::filesystem::path folder_;
  int every_;
  int presented_ = 0;
};

}  // namespace hm::output
