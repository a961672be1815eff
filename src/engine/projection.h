// The projection of camera-space points onto the 640x352 WorkBuffer, shared by the
// drawing passes, the points and the flares: column = F * x * Zoom / z + 320 and
// row = F * y * Zoom / z + 176, in extended precision, in that order of operations.
#pragma once

#include "common/extended_estimate.h"
#include "engine/camera.h"

namespace hm::engine {

// A constant of the projection in extended precision, and the same value formed in double
// for the software type's estimates (within a rounding of it, as their bounds allow).
struct ProjectionConstant {
  common::Extended exact;
  double estimate;
};

// Focal factor of the triangle paths and the flares: 730/3, kept in extended precision.
inline constexpr ProjectionConstant FocalFactor{common::Extended(730) / 3, 730.0 / 3};

// Focal factor of the sky and the points: the picture diagonal sqrt(640^2 + 352^2),
// rounded to a single, over 3 (exactly 243.47119140625).
inline constexpr float PictureDiagonal = 730.41357421875f;
inline constexpr ProjectionConstant WideFocalFactor{common::Extended(PictureDiagonal) / 3, PictureDiagonal / 3.0};

inline constexpr ProjectionConstant ScreenCentreX{320, 320};  // column of the camera axis
inline constexpr ProjectionConstant ScreenCentreY{176, 176};  // row of the camera axis

// Triangles are filled only where every corner lies beyond this camera-space z.
inline constexpr float NearLimit = 4.0f;

// A projected column or row, focal * c * Zoom / z + centre in extended precision, and what
// the passes ask of it: the whole pixel it rounds to and its side of a limit. With the
// software extended type a double estimate answers first (common/extended_estimate.h);
// the extended value is formed only when the estimate cannot decide.
class Projected {
 public:
#if HOLLOWMERE_X87_EXTENDED
  Projected(const ProjectionConstant& focal, float c, float z, const ProjectionConstant& centre)
      : value_(focal.exact * c * Zoom / z + centre.exact) {}

  common::Extended Value() const { return value_; }
  int32_t Rounded() const { return common::RoundToInt(value_); }
  bool Below(int32_t limit) const { return value_ < limit; }
  bool Above(int32_t limit) const { return value_ > limit; }

 private:
  common::Extended value_ = 0;
#else
  // focal and centre are this file's constants, which outlive every projection: it keeps
  // where they are rather than copies, for the seldom-needed extended value.
  Projected(const ProjectionConstant& focal, float c, float z, const ProjectionConstant& centre)
      : focal_(&focal.exact), centre_(&centre.exact), c_(c), zoom_(Zoom), z_(z) {
    // The quotient carries four roundings (the focal factor's to double among them), so it
    // counts twice in the bound.
    const double quotient = focal.estimate * c * zoom_ / z;
    estimate_ = quotient + centre.estimate;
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
inline Projected ProjectColumn(const ProjectionConstant& focal, float x, float z) { return {focal, x, z, ScreenCentreX}; }
inline Projected ProjectRow(const ProjectionConstant& focal, float y, float z) { return {focal, y, z, ScreenCentreY}; }

}  // namespace hm::engine
