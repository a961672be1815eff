// Fuzz target: the palette bitmap reader.
#include "assets/palette_bitmap.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hm::fuzz::QuietReports();
  // The reader takes a file name, so the bytes pass through one scratch file, truncated for every
  // input.
  const std::string file = hm::fuzz::WriteInput("demo.bmp", data, size);
  hm::assets::LoadPaletteFromBitmap(file.c_str());
  return 0;
}
