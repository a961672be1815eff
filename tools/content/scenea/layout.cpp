// Scene a's span: the paths of its sections and the surfaces that meshes and maps share.
#include "scenea/layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hm::content::scenea {

namespace {

constexpr double kPi = std::numbers::pi;

// The z of a fraction along bay b, from its +z edge (0) to its -z edge (1).
float BayZ(int bay, float along) {
  const float high = kBayEdges[bay + 1], low = kBayEdges[bay];
  return high - along * (high - low);
}

// The side of a path (x, y) that faces the inside of an arch drawn from left to right.
Vec2 Inside(Vec2 direction) { return {-direction.y, direction.x}; }

// The points of half an ellipse over (0, springY), from the left end over to the right.
std::vector<Vec2> ArchCurve(float halfWidth, float rise, float springY, int pieces) {
  std::vector<Vec2> points;
  for (int k = 0; k <= pieces; ++k) {
    const double angle = kPi * (1.0 - static_cast<double>(k) / pieces);
    points.push_back({halfWidth * static_cast<float>(std::cos(angle)), springY - rise * static_cast<float>(std::sin(angle))});
  }
  return points;
}

// An arch on two straight legs from footY: the legs' feet are the path's ends.
Polyline ArchOnLegs(float halfWidth, float rise, float springY, float footY, int pieces) {
  std::vector<Vec2> points{{-halfWidth, footY}};
  const std::vector<Vec2> curve = ArchCurve(halfWidth, rise, springY, pieces);
  points.insert(points.end(), curve.begin(), curve.end());
  points.push_back({halfWidth, footY});
  return Polyline(std::move(points));
}

// Round a square section of half-side `half` about `centre`: position and normal at
// fraction t of its perimeter, going round its front, inside, back and outside faces
// (`inside` and `front` are unit directions across the bar, at right angles).
SurfacePoint RoundSquare(Vec3 centre, Vec3 inside, Vec3 front, float half, float t) {
  const float u = std::clamp(t, 0.0f, 1.0f) * 4;
  const int side = std::min(3, static_cast<int>(u));
  const float f = u - side;
  // Corners in (towards inside, towards front).
  constexpr float kCorners[5][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  constexpr float kNormals[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  const float across = half * (kCorners[side][0] + f * (kCorners[side + 1][0] - kCorners[side][0]));
  const float deep = half * (kCorners[side][1] + f * (kCorners[side + 1][1] - kCorners[side][1]));
  return {centre + inside * across + front * deep, inside * kNormals[side][0] + front * kNormals[side][1]};
}

constexpr Vec3 kFront{0, 0, 1};

}  // namespace

Polyline::Polyline(std::vector<Vec2> path) : points(std::move(path)) {
  lengths.push_back(0);
  for (size_t k = 0; k + 1 < points.size(); ++k)
    lengths.push_back(lengths.back() + std::hypot(points[k + 1].x - points[k].x, points[k + 1].y - points[k].y));
}

std::pair<Vec2, Vec2> Polyline::At(float length) const {
  size_t k = 0;
  while (k + 2 < points.size() && lengths[k + 1] < length) ++k;
  const float piece = lengths[k + 1] - lengths[k];
  const float f = std::clamp((length - lengths[k]) / piece, 0.0f, 1.0f);
  const Vec2 a = points[k], b = points[k + 1];
  return {{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}, {(b.x - a.x) / piece, (b.y - a.y) / piece}};
}

Vec2 Polyline::SmoothDirection(float length) const {
  // Directions at the points: the mean of the pieces either side (the ends keep their own).
  auto pieceDirection = [&](size_t k) {
    const float piece = lengths[k + 1] - lengths[k];
    return Vec2{(points[k + 1].x - points[k].x) / piece, (points[k + 1].y - points[k].y) / piece};
  };
  auto atPoint = [&](size_t k) {
    const Vec2 before = pieceDirection(k == 0 ? 0 : k - 1);
    const Vec2 after = pieceDirection(std::min(k, points.size() - 2));
    const Vec3 mean = Normalized(Vec3{before.x + after.x, before.y + after.y, 0});
    return Vec2{mean.x, mean.y};
  };
  size_t k = 0;
  while (k + 2 < points.size() && lengths[k + 1] < length) ++k;
  const float f = std::clamp((length - lengths[k]) / (lengths[k + 1] - lengths[k]), 0.0f, 1.0f);
  const Vec2 a = atPoint(k), b = atPoint(k + 1);
  const Vec3 blend = Normalized(Vec3{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, 0});
  return {blend.x, blend.y};
}

Surface WalkSurface(int bay, float y) {
  return [bay, y](float s, float t) {
    return SurfacePoint{{-kWalkHalfWidth + 2 * kWalkHalfWidth * s, y, BayZ(bay, t)}, {0, -1, 0}};
  };
}

Surface Mirrored(Surface surface) {
  return [surface = std::move(surface)](float s, float t) {
    SurfacePoint p = surface(s, t);
    p.position.x = -p.position.x;
    p.normal.x = -p.normal.x;
    return p;
  };
}

Surface RillWallSurface(int bay) {
  return [bay](float s, float t) { return SurfacePoint{{kRillHalfWidth, kRillDepth * t, BayZ(bay, s)}, {-1, 0, 0}}; };
}

Polyline ParapetSection() {
  return Polyline({{kWalkHalfWidth, 0}, {kWalkHalfWidth, kParapetWallTop}, {kCopingInner, kParapetWallTop}, {kCopingInner, kCopingTop}});
}

Surface ParapetSurface(int bay) {
  const Polyline section = ParapetSection();
  return [bay, section](float s, float t) {
    const auto [point, direction] = section.At(t * section.lengths.back());
    // Walking up the section the stone lies to the right: it faces (dy, -dx).
    return SurfacePoint{{point.x, point.y, BayZ(bay, s)}, {direction.y, -direction.x, 0}};
  };
}

Surface GateFaceSurface() {
  return [](float s, float t) {
    return SurfacePoint{{-kGateHalfWidth + 2 * kGateHalfWidth * s, kGateTopY * (1 - t), kGateFrontZ}, {0, 0, 1}};
  };
}

Polyline GateOpening() { return ArchOnLegs(kWalkHalfWidth, kWalkHalfWidth, kGateSpringY, 0, kGateArchPieces); }

Surface GateRevealSurface() {
  const Polyline opening = GateOpening();
  return [opening](float s, float t) {
    const auto [point, direction] = opening.At(s * opening.lengths.back());
    const Vec2 inside = Inside(direction);
    return SurfacePoint{{point.x, point.y, kGateFrontZ + t * (kGateBackZ - kGateFrontZ)}, {inside.x, inside.y, 0}};
  };
}

Polyline BarPath() { return ArchOnLegs(kArchFootX, kArchSpringY - kArchCrownY, kArchSpringY, kCopingTop, kBarArchPieces); }

Surface BarSurface() {
  const Polyline path = BarPath();
  return [path](float s, float t) {
    const float length = s * path.lengths.back();
    const Vec2 centre = path.At(length).first, inside = Inside(path.SmoothDirection(length));
    return RoundSquare({centre.x, centre.y, 0}, {inside.x, inside.y, 0}, kFront, kBarHalf, t);
  };
}

Surface HangerSurface() {
  return [](float s, float t) {
    const float top = kArchCrownY + kBarHalf;
    return RoundSquare({0, top + s * (kLanternTopY - top), 0}, {1, 0, 0}, kFront, kHangerHalf, t);
  };
}

Surface RailPostSurface() {
  return [](float s, float t) {
    return RoundSquare({0, kRailY + s * (kCopingTop - kRailY), 0}, {-1, 0, 0}, kFront, kRailHalf, t);
  };
}

Surface RailSurface(int bay) {
  return [bay](float s, float t) {
    return RoundSquare({kRailX, kRailY, BayZ(bay, s)}, {-1, 0, 0}, {0, -1, 0}, kRailHalf, t);
  };
}

std::vector<Vec2> LanternProfile() {
  return {{1.5f, -134}, {3, -131}, {11, -124}, {10, -122}, {8, -121}, {7, -104},
          {9, -103},    {9, -100}, {4, -96},   {1, -92}};
}

std::vector<Vec3> LampsAround(int spans) {
  std::vector<Vec3> lamps;
  for (int k = -spans; k <= spans; ++k)
    for (const float z : kLampZ) lamps.push_back({0, kLampY, z + k * kSpanLength});
  return lamps;
}

}  // namespace hm::content::scenea
