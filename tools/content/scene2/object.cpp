// Scene 2's chrome object (data/scene2add.obj): a faceted orb held in a tilted ring, given
// about its centre. The show textures it by turning its corner normals into the camera's
// view and reading the sky map at them, so smooth normals make the ring a curved mirror
// and the orb's facets, each with nearly one normal, flash the sky back in flat tiles.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "scene2/scene2.h"

namespace hm::content::scene2 {

namespace {

constexpr float kRingRadius = 205;  // from the centre to the middle of the ring's tube
constexpr float kTubeRadius = 30;
constexpr int kRingSegments = 40;  // round the ring
constexpr int kTubeSegments = 12;  // round the tube
constexpr float kOrbRadius = 100;
constexpr int kOrbSubdivisions = 2;      // 20 * 4^2 facets
constexpr float kFacetSharpness = 0.8f;  // share of a facet's own normal in its corners'

constexpr float kPi = std::numbers::pi_v<float>;

class ObjectBuilder {
 public:
  // A triangle with corner normals; its corners are ordered so that it faces `outward`.
  void Add(const Vec3 (&corners)[3], const Vec3 (&normals)[3], Vec3 outward) {
    int order[3] = {0, 1, 2};
    if (Dot(Cross(corners[1] - corners[0], corners[2] - corners[0]), outward) < 0) std::swap(order[1], order[2]);
    std::array<int, 3> positionFace{}, normalFace{};
    for (int k = 0; k < 3; ++k) {
      positionFace[k] = static_cast<int>(model_.positions.vectors.size());
      normalFace[k] = static_cast<int>(model_.normals.vectors.size());
      model_.positions.vectors.push_back(corners[order[k]]);
      model_.normals.vectors.push_back(Normalized(normals[order[k]]));
    }
    model_.positions.faces.push_back(positionFace);
    model_.normals.faces.push_back(normalFace);
  }

  const ObjectModel& Model() const { return model_; }

 private:
  ObjectModel model_;
};

// The ring: a torus about `axis` through the centre, smooth normals.
void AddRing(ObjectBuilder& builder, Vec3 axis) {
  const Vec3 e1 = Normalized(Cross(axis, {0, 0, 1})), e2 = Cross(axis, e1);
  auto surface = [&](int i, int j, Vec3& normal) {
    const float u = 2 * kPi * i / kRingSegments, v = 2 * kPi * j / kTubeSegments;
    const Vec3 radial = e1 * std::cos(u) + e2 * std::sin(u);
    normal = radial * std::cos(v) + axis * std::sin(v);
    return radial * kRingRadius + normal * kTubeRadius;
  };
  for (int i = 0; i < kRingSegments; ++i) {
    for (int j = 0; j < kTubeSegments; ++j) {
      Vec3 n[4];
      const Vec3 p[4] = {surface(i, j, n[0]), surface(i + 1, j, n[1]), surface(i + 1, j + 1, n[2]),
                         surface(i, j + 1, n[3])};
      const Vec3 outward = n[0] + n[1] + n[2] + n[3];
      builder.Add({p[0], p[1], p[2]}, {n[0], n[1], n[2]}, outward);
      builder.Add({p[0], p[2], p[3]}, {n[0], n[2], n[3]}, outward);
    }
  }
}

// The orb: an icosahedron divided kOrbSubdivisions times onto the sphere; each corner's
// normal leans mostly to its facet's own, so the facets read as flat tiles of mirror.
void AddOrb(ObjectBuilder& builder) {
  const float g = (1 + std::sqrt(5.0f)) / 2;
  std::vector<Vec3> points = {{-1, g, 0},  {1, g, 0},  {-1, -g, 0}, {1, -g, 0}, {0, -1, g},  {0, 1, g},
                              {0, -1, -g}, {0, 1, -g}, {g, 0, -1},  {g, 0, 1},  {-g, 0, -1}, {-g, 0, 1}};
  for (Vec3& p : points) p = Normalized(p);
  std::vector<std::array<int, 3>> faces = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                           {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                           {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                           {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (int level = 0; level < kOrbSubdivisions; ++level) {
    std::map<std::pair<int, int>, int> middles;
    auto middle = [&](int a, int b) {
      const auto key = std::minmax(a, b);
      const auto found = middles.find(key);
      if (found != middles.end()) return found->second;
      points.push_back(Normalized(points[a] + points[b]));
      return middles[key] = static_cast<int>(points.size()) - 1;
    };
    std::vector<std::array<int, 3>> finer;
    for (const auto& f : faces) {
      const int ab = middle(f[0], f[1]), bc = middle(f[1], f[2]), ca = middle(f[2], f[0]);
      finer.insert(finer.end(), {{f[0], ab, ca}, {f[1], bc, ab}, {f[2], ca, bc}, {ab, bc, ca}});
    }
    faces = std::move(finer);
  }
  for (const auto& f : faces) {
    const Vec3 a = points[f[0]], b = points[f[1]], c = points[f[2]];
    const Vec3 facet = Normalized(a + b + c);
    auto lean = [&](Vec3 corner) { return facet * kFacetSharpness + corner * (1 - kFacetSharpness); };
    builder.Add({a * kOrbRadius, b * kOrbRadius, c * kOrbRadius}, {lean(a), lean(b), lean(c)}, facet);
  }
}

}  // namespace

ObjectModel ChromeObject() {
  ObjectBuilder builder;
  AddOrb(builder);
  // The ring's axis leans from the vertical towards the object's left and its travel.
  AddRing(builder, Normalized({0.25f, -1.0f, -0.35f}));
  return builder.Model();
}

}  // namespace hm::content::scene2
