// PNG frames through libpng, with fixed settings so equal frames give equal files.
#include "output/png_frames.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "engine/frame_buffers.h"
#include "platform/files.h"

namespace hm::output {

namespace fs = std::filesystem;

void WriteIndexedPng(const fs::path& file, const uint8_t* pixels, int width, int height,
                     const platform::Palette& palette) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(platform::OpenFile(file, "wb"), std::fclose);
  // unique_ptr does not call fclose on null, so a failed open needs no clean-up.
  if (!out) throw std::runtime_error(file.string() + ": cannot be written");
  WriteIndexedPng(out.get(), file, pixels, width, height, palette);
}

void WriteIndexedPng(std::FILE* out, const fs::path& file, const uint8_t* pixels, int width, int height,
                     const platform::Palette& palette) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // With no handlers given, libpng reports an error by jumping back to this setjmp, which then
  // returns nonzero and leads to the throw. The jump runs no destructors, so the lines below
  // create no objects that need one.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error(file.string() + ": PNG writing failed");
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // All 256 entries are written, because a pixel byte can take any of these values.
  png_color colours[256];
  for (int i = 0; i < 256; ++i) colours[i] = {palette[i].red, palette[i].green, palette[i].blue};
  png_set_PLTE(png, info, colours, 256);
  png_set_compression_level(png, 6);
  // Neighbouring palette indices need not be similar colours, so the differences PNG filters form
  // would seldom help compression.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  // Rows are packed, width bytes each, top row first. The cast makes the offset a size_t product,
  // which cannot overflow int.
  for (int row = 0; row < height; ++row) png_write_row(png, pixels + static_cast<size_t>(row) * width);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may fail only now; the closing unique_ptr discards what fclose returns, so the
  // error has to be caught here.
  if (std::fflush(out) != 0) throw std::runtime_error(file.string() + ": cannot be written");
}

std::string FrameFileName(int32_t showTime) {
  char name[32];
  // Six digits are a minimum: names sort by time up to 999999 ms, and longer times just get wider.
  std::snprintf(name, sizeof name, "frame-%06d.png", static_cast<int>(showTime));
  return name;
}

PngFrameWriter::PngFrameWriter(fs::path folder, int every) : folder_(std::move(folder)), every_(every) {
  std::error_code error;
  fs::create_directories(folder_, error);
  // This test decides, not the result of the creation, so an existing folder is accepted; the
  // error_code overloads keep filesystem exceptions out.
  if (!fs::is_directory(folder_, error)) {
    throw std::runtime_error(folder_.string() + ": cannot be used as the frames folder");
  }
}

void PngFrameWriter::Present(int32_t showTime, const uint8_t* frame, const platform::Palette& palette) {
  // Skipped frames count too, and the first is always written: with every = 3, frames 0, 3, 6 and
  // so on.
  if (presented_++ % every_ != 0) return;
  WriteIndexedPng(folder_ / FrameFileName(showTime), frame, engine::FrameWidth, engine::FrameHeight, palette);
}

}  // namespace hm::output
