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
#if HOLLOWMERE_X87_EXTENDED
  Projected(common::Extended focal, float c, float z, common::Extended centre)
      : value_(focal * c * Zoom / z + centre) {}

  common::Extended Value() const { return value_; }
  int32_t Rounded() const { return common::RoundToInt(value_); }
  bool Below(int32_t limit) const { return value_ < limit; }
  bool Above(int32_t limit) const { return value_ > limit; }

 private:
  common::Extended value_ = 0;
#else
  // focal and centre are this file's constants, which outlive every projection: it keeps
  // where they are rather than copies, for the seldom-needed extended value.
  Projected(const common::Extended& focal, float c, float z, const common::Extended& centre)
      : focal_(&focal), centre_(&centre), c_(c), zoom_(Zoom), z_(z) {
    // The quotient carries four roundings (the focal factor's to double among them), so it
    // counts twice in the bound.
    const double quotient = static_cast<double>(focal) * c * zoom_ / z;
    estimate_ = quotient + static_cast<double>(centre);
    error_ = common::ChainError(quotient, quotient, estimate_);
  }

  common::Extended Value() const { return *focal_ * c_ * zoom_ / z_ + *centre_; }
  int32_t Rounded() const {
    int32_t whole;
    return common::WholeWithin(estimate_, error_, whole) ? whole : common::RoundToInt(Value());
  }
  bool Below(int32_t limit) const {
    if (estimate_ + error_ < limit) return true;
    if (estimate_ - error_ >= limit) return false;
    return Value() < limit;
  }
  bool Above(int32_t limit) const {
    if (estimate_ - error_ > limit) return true;
    if (estimate_ + error_ <= limit) return false;
    return Value() > limit;
  }

 private:
  const common::Extended* focal_;  // what the value is formed from, when needed
  const common::Extended* centre_;
  float c_, zoom_, z_;
  double estimate_, error_;
#endif
};

// Screen column and row of a camera-space point (z must not be 0).
inline Projected ProjectColumn(const common::Extended& focal, float x, float z) { return {focal, x, z, ScreenCentreX}; }
inline Projected ProjectRow(const common::Extended& focal, float y, float z) { return {focal, y, z, ScreenCentreY}; }

}  // namespace hm::engine
