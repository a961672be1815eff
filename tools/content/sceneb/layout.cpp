// Scene b: the outlines of the wall's bays and towers and the shape of the headland.
#include "sceneb/layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/noise.h"

namespace hm::content::sceneb {

namespace {

constexpr float kCourseBlock = 40;  // length of a broken-off block along the top
constexpr float kCourseStep = 24;   // height of a course: the steps of the broken top
constexpr int kArchSegments = 12;

// The broken top from z0 to z1 (z0 < z1): a run of blocks, each a course or two above or
// below the line `meanY`, consecutive blocks of equal height merged.
void AddBrokenTop(Elevation& outline, float z0, float z1, uint32_t seed, float (*meanY)(float, float, float, float),
                  float topY) {
  const int blocks = std::max(1, static_cast<int>(std::lround((z1 - z0) / kCourseBlock)));
  float previous = 1e9f;
  for (int k = 0; k < blocks; ++k) {
    const float from = z0 + (z1 - z0) * k / blocks, to = z0 + (z1 - z0) * (k + 1) / blocks;
    const int courses = static_cast<int>(HashCell(k, 0, seed) % 5) - 2;
    const float mean = meanY(0.5f * (from + to), z0, z1, topY);
    const float y = std::round(mean / kCourseStep) * kCourseStep + courses * kCourseStep * 0.5f;
    if (y == previous) {
      outline.back().x = to;
    } else {
      outline.push_back({from, y});
      outline.push_back({to, y});
      previous = y;
    }
  }
}

float LevelTop(float, float, float, float topY) { return topY; }

// The breach: a notch falling from the bay's top at its ends to kBreachLowY at its middle.
float NotchTop(float z, float z0, float z1, float topY) {
  const float fromMiddle = std::abs(2 * (z - z0) / (z1 - z0) - 1);
  return kBreachLowY + (topY - kBreachLowY) * std::pow(fromMiddle, 1.4f);
}

// An opening at the foot, centred at z: up the jamb at +halfSpan, over the arch, down.
void AddOpening(Elevation& outline, float z, const Opening& opening) {
  outline.push_back({z + opening.halfSpan, kWallFootY});
  for (int k = 0; k <= kArchSegments; ++k) {
    const double angle = std::numbers::pi * k / kArchSegments;
    outline.push_back({z + opening.halfSpan * static_cast<float>(std::cos(angle)),
                       opening.springY - opening.halfSpan * static_cast<float>(std::sin(angle))});
  }
  outline.push_back({z - opening.halfSpan, kWallFootY});
}

}  // namespace

Elevation BayOutline(int bay) {
  // Neighbouring bays overlap a little, so no crack opens between them in the picture.
  constexpr float kOverlap = 3;
  const float z0 = BayStartZ(bay) - kOverlap, z1 = BayStartZ(bay) + kBayWidth + kOverlap;
  const Bay& b = kBays[bay];
  Elevation outline{{z0, kWallFootY}};
  AddBrokenTop(outline, z0, z1, 2101u + bay, b.kind == BayKind::Breach ? NotchTop : LevelTop, b.topY);
  outline.push_back({z1, kWallFootY});
  if (b.kind == BayKind::Arcade) AddOpening(outline, 0.5f * (z0 + z1), kArcadeArch);
  if (b.kind == BayKind::Gate) AddOpening(outline, 0.5f * (z0 + z1), kGateArch);
  return outline;
}

Elevation TowerOutline(const Tower& tower) {
  const float z0 = tower.z - kTowerHalfWidth, z1 = tower.z + kTowerHalfWidth;
  Elevation outline{{z0, kWallFootY}};
  AddBrokenTop(outline, z0, z1, 2201u + static_cast<uint32_t>(tower.z), LevelTop, tower.topY);
  outline.push_back({z1, kWallFootY});
  return outline;
}

Elevation Inset(const Elevation& outline, float distance) {
  float area = 0;
  for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
    area += outline[j].x * outline[i].y - outline[i].x * outline[j].y;
  const float inward = area > 0 ? 1.0f : -1.0f;
  auto normal = [&](Vec2 a, Vec2 b) {  // the unit normal of edge ab, pointing inside
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    return Vec2{-(b.y - a.y) / length * inward, (b.x - a.x) / length * inward};
  };
  Elevation inset;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 previous = outline[(i + outline.size() - 1) % outline.size()], here = outline[i],
               next = outline[(i + 1) % outline.size()];
    const Vec2 n1 = normal(previous, here), n2 = normal(here, next);
    const float miter = distance / (1 + n1.x * n2.x + n1.y * n2.y);
    inset.push_back({here.x + (n1.x + n2.x) * miter, here.y + (n1.y + n2.y) * miter});
  }
  return inset;
}

float LandY(float x, float z) {
  const float wander = Fbm3(x / 900, 0.5f, z / 900, 2301u, {.octaves = 3});
  const float shore = 1650 + 250 * std::sin(x / 700 + 1) + 180 * wander;
  const float inland = z - shore;
  const float rise = 420 * std::tanh(std::max(inland, 0.0f) / 900) + 0.35f * std::min(inland, 0.0f);
  const float hills = 110 * Fbm3(x / 500, 1.5f, z / 500, 2302u, {.octaves = 4}) * std::clamp(inland / 400, 0.0f, 1.0f);
  const float rocks = 14 * Fbm3(x / 90, 2.5f, z / 90, 2303u, {.octaves = 3});
  return -(rise + hills + rocks);
}

}  // namespace hm::content::sceneb
