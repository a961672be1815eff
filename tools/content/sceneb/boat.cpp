// Scene b's gliding model: a small square-rigged boat, bow towards +x, standing at the
// start of the file's track; the scene moves copies of it along +x.
#include <cmath>

#include "sceneb/layout.h"
#include "sceneb/sceneb.h"

namespace hm::content::sceneb {

namespace {

// The hull's stations from the stern to the bow: where along the boat, its half beam at
// the gunwale and the gunwale's height (the waterline is y = 0).
struct Station {
  float x, halfBeam, gunwaleY;
};
constexpr Station kStations[] = {
    {-70, 15, -26}, {-45, 21, -21}, {-10, 23, -19}, {25, 21, -20}, {55, 11, -25}, {76, 0, -34},
};
constexpr int kStationCount = sizeof(kStations) / sizeof(kStations[0]);
// The boat is drawn up in the measures below and built this much larger, to read from afar.
constexpr float kBoatScale = 1.4f;
constexpr float kWaterlineNarrowing = 0.7f;  // half beam at the waterline / at the gunwale

constexpr float kMastX = 6, kMastTopY = -175, kMastHalf = 2.5f;
// The lateen sail: a triangle on a slanting yard, in a plane turned kSailTurn about the mast.
constexpr Vec2 kSailTack{58, -30}, kSailPeak{-62, -185}, kSailClew{-48, -34};  // (x, y)
constexpr float kSailTurn = 0.45f;  // radians

Vec3 Gunwale(const Station& s, float side) { return {s.x, s.gunwaleY, side * s.halfBeam}; }
Vec3 Waterline(const Station& s, float side) { return {s.x, 0, side * s.halfBeam * kWaterlineNarrowing}; }

void AddHull(MeshBuilder& mesh) {
  const AtlasRect hull = kHullCell.Rect(), deck = kDeckCell.Rect();
  const float length = kStations[kStationCount - 1].x - kStations[0].x;
  auto along = [&](const Station& s) { return (s.x - kStations[0].x) / length; };
  for (int k = 0; k + 1 < kStationCount; ++k) {
    const Station &a = kStations[k], &b = kStations[k + 1];
    for (const float side : {-1.0f, 1.0f}) {
      // Hull side: s along the boat, t from the gunwale down to the water.
      mesh.AddQuad({Gunwale(a, side), Gunwale(b, side), Waterline(b, side), Waterline(a, side)},
                   {hull.At(along(a), 0), hull.At(along(b), 0), hull.At(along(b), 1), hull.At(along(a), 1)},
                   {0, 0, side});
    }
    // Deck: s along the boat, t across it.
    mesh.AddQuad({Gunwale(a, -1), Gunwale(b, -1), Gunwale(b, 1), Gunwale(a, 1)},
                 {deck.At(along(a), 0), deck.At(along(b), 0), deck.At(along(b), 1), deck.At(along(a), 1)}, {0, -1, 0});
  }
  const Station& stern = kStations[0];
  mesh.AddQuad({Gunwale(stern, 1), Gunwale(stern, -1), Waterline(stern, -1), Waterline(stern, 1)},
               {hull.At(0, 0), hull.At(0.15f, 0), hull.At(0.15f, 1), hull.At(0, 1)}, {-1, 0, 0});
}

// A point of the sail's plane, turned about the mast.
Vec3 OnSail(Vec2 p) {
  const float along = p.x - kMastX;
  return {kMastX + along * std::cos(kSailTurn), p.y, -along * std::sin(kSailTurn)};
}

void AddRig(MeshBuilder& mesh) {
  const AtlasRect mast = kMastCell.Rect(), sail = kSailCell.Rect();
  mesh.AddBox({kMastX - kMastHalf, kMastTopY, -kMastHalf}, {kMastX + kMastHalf, kStations[2].gunwaleY, kMastHalf}, mast);
  // Both faces of the sail show the same cloth: s along the foot, t up to the peak.
  const Vec3 tack = OnSail(kSailTack), peak = OnSail(kSailPeak), clew = OnSail(kSailClew);
  const Vec3 facing = Cross(peak - tack, clew - tack);
  for (const float side : {-1.0f, 1.0f})
    mesh.AddTriangle(tack, peak, clew, sail.At(1, 1), sail.At(0, 0), sail.At(0, 1), facing * side);
}

}  // namespace

std::vector<engine::TMeshFace> BoatFaces() {
  MeshBuilder boat;
  AddHull(boat);
  AddRig(boat);
  std::vector<engine::TMeshFace> faces = boat.Faces();
  for (engine::TMeshFace& face : faces) {
    for (engine::TMeshVertex& v : face.Corner) {
      v.X = kGlideStart.x + kBoatScale * v.X;
      v.Y = kGlideStart.y + kBoatScale * v.Y;
      v.Z = kGlideStart.z + kBoatScale * v.Z;
    }
  }
  return faces;
}

}  // namespace hm::content::sceneb
