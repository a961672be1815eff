// Scene 9's shaft and stair: the helix of the treads, the surfaces that mesh and map share,
// the lanterns and the atlas cells.
#include "scene9/layout.h"

#include <cmath>

namespace hm::content::scene9 {

namespace {

constexpr float kOutward = kOuterRadius - kInnerRadius;
// How far the nosing line falls per radian of turn.
constexpr float kFallPerRadian = static_cast<float>(kStepRise / kStepAngle);

// The step coordinate of an angle: 0 at the first riser, 1 a step further round.
double StepsRound(double angle) { return (angle - kFirstRiserAngle) / kStepAngle; }

// The top is level across a step, so it takes the whole part of u; the underside slopes without a
// break, so it takes u itself. y grows downwards, which is why climbing subtracts and the slab's
// depth is added.
StairStone StoneAt(double u) {
  return {TreadY(static_cast<int>(std::floor(u))), static_cast<float>(kStairFootY - kStepRise * (u + 1)) + kSlabDepth};
}

}  // namespace

// Whole-number division drops a last, partial spacing, so LanternStep stays below kStepCount for
// each lantern counted.
int LanternCount() { return (kStepCount - 1 - kFirstLantern) / kLanternEvery + 1; }
int LanternStep(int lantern) { return kFirstLantern + lantern * kLanternEvery; }
double LanternAngle(int lantern) { return RiserAngle(LanternStep(lantern)) + kStepAngle / 2; }
Vec3 LanternCentre(int lantern) {
  return AroundAxis(kWallRadius - kLanternOut, TreadY(LanternStep(lantern)) - kLanternAbove, LanternAngle(lantern));
}

// The windows stand over the treads half way between two lanterns' treads.
int WindowStep(int window) { return LanternStep(window) + kLanternEvery / 2; }
// Counted from the first window's own step, since the half spacing can push the window after the
// last lantern past the top step.
int WindowCount() { return (kStepCount - 1 - WindowStep(0)) / kLanternEvery + 1; }
double WindowAngle(int window) { return RiserAngle(WindowStep(window)) + kStepAngle / 2; }
float WindowCentreY(int window) { return TreadY(WindowStep(window)) - kWindowAbove; }

// Angle 0 points to +z and a quarter turn to +x, so the angle of a point is atan2(x, z), in that
// order.
Vec3 Radial(double angle) { return {static_cast<float>(std::sin(angle)), 0, static_cast<float>(std::cos(angle))}; }
Vec3 Along(double angle) { return {static_cast<float>(std::cos(angle)), 0, static_cast<float>(-std::sin(angle))}; }
Vec3 AroundAxis(float r, float y, double angle) {
  const Vec3 radial = Radial(angle);
  return {r * radial.x, y, r * radial.z};
}

// Meets TreadY(n) exactly at RiserAngle(n). The angle must carry its full turns; one wrapped to a
// single turn gives a height on the lowest turn.
float NosingY(double angle) { return static_cast<float>(kStairFootY - kStepRise * (StepsRound(angle) + 1)); }
float TreadY(int step) { return kStairFootY - kStepRise * static_cast<float>(step + 1); }
double RiserAngle(int step) { return kFirstRiserAngle + step * kStepAngle; }

StairStone StairStoneNear(double angle, float y) {
  const double round = StepsRound(angle);
  // The floor also lifts negative angles from atan2: with 18 steps a turn, -3 becomes 15.
  const double once = round - kStepsPerTurn * std::floor(round / kStepsPerTurn);  // 0..18
  // The turn whose nosing line passes nearest y, and the turns either side of it.
  const double level = (kStairFootY - y) / kStepRise - 1;
  // The level is NosingY solved for the step coordinate. At level 40 with once = 5, 35 / 18 rounds
  // to 2, so the loop tries u = 23, 41 and 59.
  const double nearest = std::round((level - once) / kStepsPerTurn);
  // Lies so far above everything that any real turn beats it. If no turn is on the stair it is
  // returned as it is, and InsideStair then answers false.
  StairStone best{-1e9f, -1e9f};
  auto gap = [y](const StairStone& stone) { return std::max({stone.top - y, y - stone.bottom, 0.0f}); };
  for (double turn = nearest - 1; turn <= nearest + 1; ++turn) {
    const double u = once + turn * kStepsPerTurn;
    if (u < 0 || u >= kStepCount) continue;
    const StairStone stone = StoneAt(u);
    if (gap(stone) < gap(best)) best = stone;
  }
  return best;
}

bool InsideStair(Vec3 p) {
  const float r = std::hypot(p.x, p.z);
  if (r < kInnerRadius || r > kOuterRadius) return false;
  const StairStone stone = StairStoneNear(std::atan2(p.x, p.z), p.y);
  return p.y >= stone.top && p.y <= stone.bottom;
}

Surface WallSurface() {
  return [](float s, float t) {
    const double angle = 2 * std::numbers::pi * s;
    return SurfacePoint{AroundAxis(kWallRadius, kShaftTopY + t * (kShaftBottomY - kShaftTopY), angle), Radial(angle) * -1.0f};
  };
}

Surface StepSurface(StepFace face, int step) {
  const double start = RiserAngle(step);
  const float tread = TreadY(step);
  return [=](float s, float t) {
    const double angle = start + s * kStepAngle;
    switch (face) {
      case StepFace::Tread: return SurfacePoint{AroundAxis(kInnerRadius + t * kOutward, tread, angle), {0, -1, 0}};
      case StepFace::Riser:
        return SurfacePoint{AroundAxis(kInnerRadius + s * kOutward, tread + t * kStepRise, start), Along(start) * -1.0f};
      case StepFace::Inner: {
        // The tread is level but the soffit climbs, so this face is kSlabDepth tall at s = 0 and
        // kStepRise less at s = 1.
        const float soffit = NosingY(angle) + kSlabDepth;
        return SurfacePoint{AroundAxis(kInnerRadius, tread + t * (soffit - tread), angle), Radial(angle) * -1.0f};
      }
      case StepFace::Soffit: {
        const float r = kInnerRadius + t * kOutward;
        return SurfacePoint{AroundAxis(r, NosingY(angle) + kSlabDepth, angle),
                            Normalized(Along(angle) * kFallPerRadian + Vec3{0, r, 0})};
      }
    }
    return SurfacePoint{};
  };
}

// Arc lengths of the tread and soffit are taken at the middle radius, as they differ between the
// inner and outer edge.
Vec2 StepFaceExtent(StepFace face) {
  const float middle = 0.5f * (kInnerRadius + kOuterRadius);
  const float going = static_cast<float>(middle * kStepAngle);
  switch (face) {
    case StepFace::Tread: return {going, kOutward};
    case StepFace::Riser: return {kOutward, kStepRise};
    case StepFace::Inner: return {static_cast<float>(kInnerRadius * kStepAngle), kSlabDepth + kStepRise / 2};
    case StepFace::Soffit: return {std::hypot(going, kStepRise), kOutward};
  }
  return {};
}

int StepVariant(int step) { return step % kStepVariants; }

// Each variant owns a block 464 texels high (176 + 176 + 48 + 64), four blocks to a row, right of
// the wall's cell. Variant 5 falls in column 1, row 1, so its riser starts at 464 + 352 = 816.
Cell StepCell(StepFace face, int variant) {
  constexpr int kColumns = 4, kWidth = 176, kBlockHeight = 464;
  const int left = kWallCell.width + kWidth * (variant % kColumns);
  const int top = kBlockHeight * (variant / kColumns);
  switch (face) {
    case StepFace::Tread: return {left, top, kWidth, 176};
    case StepFace::Soffit: return {left, top + 176, kWidth, 176};
    case StepFace::Riser: return {left, top + 352, kWidth, 48};
    case StepFace::Inner: return {left, top + 400, kWidth, 64};
  }
  return {};
}

}  // namespace hm::content::scene9
