// Scene 4's temple: its profiles, the stair's helix and the surfaces that meshes and maps share.
#include "scene4/layout.h"

#include <algorithm>
#include <cmath>

namespace hm::content::scene4 {

namespace {

// Turns the temple's measures into points with normals, working in polar form about the y axis:
// angle 0 points to +z and grows towards +x. Round parts go from a profile through its lengths to
// a lathe surface; the stair's faces hang from one sloping line given by NosingY. The surface
// makers return closures that hold copies of their inputs, so they stay usable after the call.
Vec3 Radial(double angle) { return {static_cast<float>(std::sin(angle)), 0, static_cast<float>(std::cos(angle))}; }

// The point at radius r, height y and angle a about the axis.
Vec3 AroundAxis(float r, float y, double angle) {
  const Vec3 radial = Radial(angle);
  return {r * radial.x, y, r * radial.z};
}

// Direction of the climb at angle a: the way the angle grows.
Vec3 Along(double angle) { return {static_cast<float>(std::cos(angle)), 0, static_cast<float>(-std::sin(angle))}; }

// The height span of a sloping stair face below the nosing line: from `top` to top + span.
struct Slope {
  float top, span;
};
// Offsets are from the nosing line, negative being higher. ParapetInner reaches one rise below the
// line because at a step's far end the line stands 40 above the tread; a shorter span would leave
// a gap there. Faces that don't use a slope get span 1, which keeps StairFaceT's division defined.
Slope SlopeOf(StairFace face) {
  switch (face) {
    case StairFace::Inner: return {0, kSlabDepth};
    case StairFace::ParapetInner: return {-kParapetHeight, kParapetHeight + kStepRise};
    case StairFace::Outer: return {-kParapetHeight, kParapetHeight + kSlabDepth};
    default: return {0, 1};
  }
}

}  // namespace

Vec3 PillarCentre(int k) { return AroundAxis(kPillarRing, 0, k * kPillarSpacing); }

// At riser k this equals TreadY(k): 160 at the first, 120 at the next. Don't wrap the angle to one
// turn: the 44 steps cover 638 degrees, and the height depends on the full angle.
float NosingY(double angle) {
  return static_cast<float>(kFloorY - kStepRise * ((angle - kStairStart) / kStepAngle + 1));
}
float TreadY(int step) { return kFloorY - kStepRise * static_cast<float>(step + 1); }
double RiserAngle(int step) { return kStairStart + step * kStepAngle; }

std::vector<float> LengthsAlong(const std::vector<Vec2>& profile) {
  std::vector<float> lengths{0.0f};
  for (size_t k = 0; k + 1 < profile.size(); ++k)
    lengths.push_back(lengths.back() + std::hypot(profile[k + 1].x - profile[k].x, profile[k + 1].y - profile[k].y));
  return lengths;
}

// Needs at least two lengths. A length exactly on an inner point stays on the piece before it:
// with {0, 60, 160, 220}, 60 gives piece 0 at fraction 1, and 110 gives piece 1 at 0.5. A piece of
// no length yields 0 instead of dividing by zero.
ProfileSpot SpotAt(const std::vector<float>& lengths, float length) {
  size_t k = 0;
  while (k + 2 < lengths.size() && lengths[k + 1] < length) ++k;
  const float piece = lengths[k + 1] - lengths[k];
  return {k, piece > 0 ? std::clamp((length - lengths[k]) / piece, 0.0f, 1.0f) : 0.0f};
}

Surface LatheSurface(Vec3 centre, std::vector<Vec2> profile, double from, double to) {
  const std::vector<float> lengths = LengthsAlong(profile);
  return [=](float s, float t) {
    const ProfileSpot spot = SpotAt(lengths, t * lengths.back());
    const Vec2 a = profile[spot.piece], b = profile[spot.piece + 1];
    const double angle = from + (to - from) * (1.0 - s);
    const float dr = b.x - a.x, dy = b.y - a.y;
    const Vec3 at = AroundAxis(a.x + dr * spot.fraction, a.y + dy * spot.fraction, angle);
    // Walking down the profile, the surface faces to the walker's right: (dy, -dr).
    return SurfacePoint{{centre.x + at.x, at.y, centre.z + at.z}, Normalized(Radial(angle) * dy + Vec3{0, -dr, 0})};
  };
}

Surface StairSurface(StairFace face, int step) {
  const double start = RiserAngle(step);
  return [=](float s, float t) {
    const double angle = start + s * kStepAngle;
    const Vec3 radial = Radial(angle);
    const Slope slope = SlopeOf(face);
    const float slopeY = NosingY(angle) + slope.top + t * slope.span;
    switch (face) {
      case StairFace::Tread:
        return SurfacePoint{AroundAxis(kStairInner + t * (kParapetInner - kStairInner), TreadY(step), angle), {0, -1, 0}};
      case StairFace::Riser:
        // Spans from this tread down one rise to the tread below, or to the floor for step 0 (160
        // to 200).
        return SurfacePoint{AroundAxis(kStairInner + s * (kParapetInner - kStairInner), TreadY(step) + t * kStepRise, start),
                            Along(start) * -1.0f};
      case StairFace::Inner: return SurfacePoint{AroundAxis(kStairInner, slopeY, angle), radial * -1.0f};
      case StairFace::ParapetInner: return SurfacePoint{AroundAxis(kParapetInner, slopeY, angle), radial * -1.0f};
      case StairFace::ParapetTop:
        return SurfacePoint{AroundAxis(kParapetInner + t * (kStairOuter - kParapetInner), NosingY(angle) - kParapetHeight, angle),
                            {0, -1, 0}};
      case StairFace::Outer: return SurfacePoint{AroundAxis(kStairOuter, slopeY, angle), radial};
      case StairFace::Soffit:
        return SurfacePoint{AroundAxis(kStairInner + t * (kStairOuter - kStairInner), NosingY(angle) + kSlabDepth, angle),
                            {0, 1, 0}};
    }
    return SurfacePoint{};
  };
}

// Inverse of the slopeY formula in StairSurface, unclamped; a point on the nosing line gives 110 /
// 260, about 0.42, on Outer.
float StairFaceT(StairFace face, double angle, float y) {
  const Slope slope = SlopeOf(face);
  return (y - NosingY(angle) - slope.top) / slope.span;
}

Surface StairEndSurface(double angle) {
  const Slope slope = SlopeOf(StairFace::Outer);
  return [=](float s, float t) {
    return SurfacePoint{AroundAxis(kStairInner + s * (kStairOuter - kStairInner), NosingY(angle) + slope.top + t * slope.span, angle),
                        Along(angle)};
  };
}

std::vector<Vec2> CapitalProfile() {
  return {{150, -2100}, {150, -2056}, {122, -2048}, {104, -2014}, {97, -1990}, {97, -1972}, {89, -1966}};
}
// Both ends overlap their neighbours, by 2 at the capital and 8 at the base, so the joints stay
// closed.
std::vector<Vec2> ShaftProfile() { return {{88, -1968}, {93, -1400}, {97, -800}, {99, -200}, {100, 112}}; }
std::vector<Vec2> BaseProfile() {
  return {{99, 104}, {108, 108}, {121, 116}, {124, 128}, {114, 138}, {134, 150}, {138, 164}, {150, 170}, {150, 200}};
}
// The last point repeats the first to close the section.
std::vector<Vec2> BeamProfile() {
  return {{1420, -2340}, {1420, -2296}, {1392, -2288}, {1392, -2110}, {1108, -2110},
          {1108, -2288}, {1080, -2296}, {1080, -2340}, {1420, -2340}};
}
std::vector<Vec2> FloorProfile() {
  return {{kKerbRadius, kFloorY}, {700, kFloorY}, {880, kFloorY}, {1060, kFloorY},
          {1250, kFloorY},        {1400, kFloorY}, {kDaisRadius, kFloorY}};
}
std::vector<Vec2> DaisProfile() {
  return {{kDaisRadius, kFloorY}, {kDaisRadius, 250}, {1660, 250}, {1660, 300}, {1760, 300}, {1760, 540}};
}
std::vector<Vec2> WellProfile() { return {{kWellRadius, kWellBottomY}, {kWellRadius, 800}, {kWellRadius, kFloorY}}; }
std::vector<Vec2> KerbProfile() {
  return {{kWellRadius, kFloorY}, {kWellRadius, kKerbTopY}, {kKerbRadius, kKerbTopY}, {kKerbRadius, kFloorY}};
}

}  // namespace hm::content::scene4
