// Greyscale pictures: storage, sampling, blur, levels and conversion to bytes.
#include "kit/grey_image.h"

#include <algorithm>
#include <cmath>

namespace hm::content {

namespace {

// Positions past a picture's edge are brought back inside by one rule, repeated or held at the
// border, which the bilinear sampler and the blur both go through. The blur makes three rounds of
// a row pass and a column pass, handing the picture back and forth between two buffers. Level
// adjustment works in place, while byte conversion builds a new array and loses whatever lies
// outside 0..255.
int Inside(int i, int size, Edge edge) {
  if (edge == Edge::Wrap) {
    const int r = i % size;
    // In C++ the remainder keeps the sign of i: -1 % 8 is -1, and adding the size gives 7.
    return r < 0 ? r + size : r;
  }
  return std::clamp(i, 0, size - 1);
}

// One box pass of half-width r along rows (or along columns), from source
// into target: each value becomes the mean of the 2r + 1 values around it.
void BoxPass(const GreyImage& source, GreyImage& target, int r, Edge edge, bool alongColumns) {
  const int lines = alongColumns ? source.width : source.height;
  const int length = alongColumns ? source.height : source.width;
  const double scale = 1.0 / (2 * r + 1);
  for (int line = 0; line < lines; ++line) {
    auto at = [&](int i) {
      const int j = Inside(i, length, edge);
      return alongColumns ? source.At(line, j) : source.At(j, line);
    };
    // Kept in double because the running sum is updated along the whole line, where float rounding
    // errors would build up.
    double sum = 0;
    for (int i = -r; i <= r; ++i) sum += at(i);
    for (int i = 0; i < length; ++i) {
      (alongColumns ? target.At(line, i) : target.At(i, line)) = static_cast<float>(sum * scale);
      // Slides the window one step: with r = 2 and i = 5, position 8 enters and 3 leaves. Position
      // 3 has already been written in target, so source must be a separate picture.
      sum += at(i + r + 1) - at(i - r);
    }
  }
}

}  // namespace

GreyImage::GreyImage(int w, int h, float level)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h, level) {}

float GreyImage::AtEdge(int x, int y, Edge edge) const {
  return At(Inside(x, width, edge), Inside(y, height, edge));
}

float GreyImage::Sample(float x, float y, Edge edge) const {
  // Floor rather than truncation keeps the weights in 0..1 for negative positions: x = -0.25 gives
  // x0 = -1 and ax = 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  const float ax = x - fx, ay = y - fy;
  const float top = AtEdge(x0, y0, edge) * (1 - ax) + AtEdge(x0 + 1, y0, edge) * ax;
  const float bottom = AtEdge(x0, y0 + 1, edge) * (1 - ax) + AtEdge(x0 + 1, y0 + 1, edge) * ax;
  return top * (1 - ay) + bottom * ay;
}

std::vector<uint8_t> ToBytes(const GreyImage& image) {
  std::vector<uint8_t> bytes(image.pixels.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const float v = std::clamp(image.pixels[i], 0.0f, 255.0f);
    bytes[i] = static_cast<uint8_t>(std::nearbyint(v));
  }
  return bytes;
}

// A radius of 2 gives half = round((sqrt(17) - 1) / 2) = round(1.56) = 2, so boxes 5 wide.
GreyImage Blur(const GreyImage& image, float radius, Edge edge) {
  if (radius <= 0) return image;
  // Three boxes of width w have variance 3 (w^2 - 1) / 12; choose w for the radius.
  const int half = std::max(1, static_cast<int>(std::lround((std::sqrt(4.0 * radius * radius + 1.0) - 1.0) / 2.0)));
  GreyImage a = image, b(image.width, image.height);
  for (int pass = 0; pass < 3; ++pass) {
    // The row pass fills b and the column pass writes back into a, so a holds the result after
    // each round.
    BoxPass(a, b, half, edge, false);
    BoxPass(b, a, half, edge, true);
  }
  return a;
}

void ApplyLevels(GreyImage& image, float black, float white, float gamma, float low, float high) {
  const float span = white - black;
  for (float& v : image.pixels) {
    // With black 50, white 250, gamma 2, low 0 and high 100, a level of 150 gives t = 0.5 and
    // becomes 25.
    const float t = std::clamp((v - black) / span, 0.0f, 1.0f);
    v = low + (high - low) * std::pow(t, gamma);
  }
}

}  // namespace hm::content
