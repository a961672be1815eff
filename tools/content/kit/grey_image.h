// Greyscale pictures in floating point: the working form of every generated picture and
// texture map before it is turned into bytes. Levels are brightness, 0 (black) to 255.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hm::content {

// How a filter or a sample treats positions past the edge.
enum class Edge { Clamp, Wrap };

struct GreyImage {
  GreyImage() = default;
  GreyImage(int width, int height, float level = 0.0f);

  float& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  float At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
  // The pixel at (x, y) with x and y brought inside by the edge rule.
  float AtEdge(int x, int y, Edge edge) const;
  // Bilinear sample at a position in pixels (pixel centres at whole numbers).
  float Sample(float x, float y, Edge edge) const;

  int width = 0;
  int height = 0;
  std::vector<float> pixels;  // rows of width, top row first
};

// Rounds every level to the nearest byte, clamped to 0..255.
std::vector<uint8_t> ToBytes(const GreyImage& image);

// A Gaussian-like blur of the given radius (standard deviation, pixels): three box passes
// each way, so its cost does not grow with the radius.
GreyImage Blur(const GreyImage& image, float radius, Edge edge);

// Every level v becomes low + (high - low) * clamp((v - black) / (white - black), 0, 1)^gamma.
void ApplyLevels(GreyImage& image, float black, float white, float gamma, float low, float high);

}  // namespace hm::content
