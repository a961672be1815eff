// The flare record: a 256x256 brightness image that a flare adds to the picture, and where
// and how large the flare stands. The image is an asset; the scenes set the rest.
#pragma once

#include <cstddef>
#include <cstdint>

namespace hm::engine {

inline constexpr int FlareImageSize = 256;  // pixels across and down the image

struct TFlare {
  uint8_t Image[FlareImageSize * FlareImageSize];  // brightness, row r column c at r * 256 + c
  float X, Y, Z;                                   // world position of the centre
  float Size;                                      // half the width of the square, world units
};

static_assert(offsetof(TFlare, X) == 65536);
static_assert(sizeof(TFlare) == 65552);

}  // namespace hm::engine
