// The projection of camera-space points onto the 640x352 WorkBuffer, shared by the
// drawing passes, the points and the flares: column = F * x * Zoom / z + 320 and
// row = F * y * Zoom / z + 176, in extended precision, in that order of operations.
#pragma once

#include "common/extended_estimate.h"
#include "engine/camera.h"

namespace hm::engine {

// Focal factor of the triangle paths and the flares: 730/3, kept in extended precision.
inline constexpr common::Extended FocalFactor = common::Extended(730) / 3;

// Focal factor of the sky and the points: the picture diagonal sqrt(640^2 + 352^2),
// rounded to a single, over 3 (exactly 243.47119140625).
inline constexpr float PictureDiagonal = 730.41357421875f;
inline constexpr common::Extended WideFocalFactor = common::Extended(PictureDiagonal) / 3;

inline constexpr common::Extended ScreenCentreX = 320;  // column of the camera axis
inline constexpr common::Extended ScreenCentreY = 176;  // row of the camera axis

// Triangles are filled only where every corner lies beyond this camera-space z.
inline constexpr float NearLimit = 4.0f;

// A projected column or row, focal * c * Zoom / z + centre in extended precision, and what
// the passes ask of it: the whole pixel it rounds to and its side of a limit. With the
// software extended type a double estimate answers first (common/extended_estimate.h);
// the extended value is formed only when the estimate cannot decide.
class Projected {
 public:
  Projected() = default;
  Projected(common::Extended focal, float c, float z, common::Extended centre)
      : focal_(focal), c_(c), zoom_(Zoom), z_(z), centre_(centre) {
    if constexpr (common::SoftwareExtended) {
      // The quotient carries four roundings (the focal factor's to double among them), so
      // it counts twice in the bound.
      const double quotient = static_cast<double>(focal) * c * zoom_ / z;
      estimate_ = quotient + static_cast<double>(centre);
      error_ = common::ChainError(quotient, quotient, estimate_);
    } else {
      exact_ = Value();
    }
  }

  common::Extended Value() const { return focal_ * c_ * zoom_ / z_ + centre_; }

  int32_t Rounded() const {
    int32_t whole;
    if (common::SoftwareExtended && common::WholeWithin(estimate_, error_, whole)) return whole;
    return common::RoundToInt(Exact());
  }
  bool Below(int32_t limit) const {
    if (common::SoftwareExtended && estimate_ + error_ < limit) return true;
    if (common::SoftwareExtended && estimate_ - error_ >= limit) return false;
    return Exact() < limit;
  }
  bool Above(int32_t limit) const {
    if (common::SoftwareExtended && estimate_ - error_ > limit) return true;
    if (common::SoftwareExtended && estimate_ + error_ <= limit) return false;
    return Exact() > limit;
  }

 private:
  common::Extended Exact() const { return common::SoftwareExtended ? Value() : exact_; }

  common::Extended focal_ = 0;
  float c_ = 0, zoom_ = 0, z_ = 0;
  common::Extended centre_ = 0;
  common::Extended exact_ = 0;                // the value, formed at once on the x87
  double estimate_ = 0, error_ = 0;           // the double estimate and its bound, otherwise
};

// Screen column and row of a camera-space point (z must not be 0).
inline Projected ProjectColumn(common::Extended focal, float x, float z) { return {focal, x, z, ScreenCentreX}; }
inline Projected ProjectRow(common::Extended focal, float y, float z) { return {focal, y, z, ScreenCentreY}; }

}  // namespace hm::engine
