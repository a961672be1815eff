// Scene 1's stone faces and solids.
#include "scene1/parts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hm::content::scene1 {

namespace {

// Builds textured solids from quads and picks out the faces the camera path can see. Band and the
// sides of Box pass through QuadRows, which calls StoneBuilder::Quad; the other shapes call Quad
// directly, except Prism, which writes to mesh_ itself. Quad takes the tone from the outward
// direction and appends to mesh_. Nothing is dropped while solids are added: SeenFaces filters
// mesh_ on request, so call it after the last solid. World y grows downward throughout, so "up" is
// negative y.
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// The outward direction of side j of the axis's polygon, level.
Vec3 SideNormal(const Axis& axis, int j) {
  // The half step aims midway between corners j and j + 1: with 8 sides and phase 0, side 0 faces
  // 22.5 degrees.
  const float angle = axis.phase + kTurn * (j + 0.5f) / axis.sides;
  return {std::sin(angle), 0, std::cos(angle)};
}

// The quad cut into `rows` strips stacked from its top edge (corners 0, 1) to its bottom
// edge (corners 3, 2), each strip showing the whole cell.
void QuadRows(StoneBuilder& builder, const Vec3 (&c)[4], int rows, Material material, Vec3 outward) {
  for (int i = 0; i < rows; ++i) {
    const float t0 = static_cast<float>(i) / rows, t1 = static_cast<float>(i + 1) / rows;
    const Vec3 strip[4] = {Lerp(c[0], c[3], t0), Lerp(c[1], c[2], t0), Lerp(c[1], c[2], t1), Lerp(c[0], c[3], t1)};
    builder.Quad(strip, material, outward);
  }
}

}  // namespace

bool SeenFromPath(Vec3 point, Vec3 normal) {
  // The dot product is linear in the camera position, so its maximum over the path's rectangle
  // lies at a corner; four tests settle it. A face seen exactly edge-on gives 0 and counts as
  // unseen.
  for (const float x : {-kPathHalfWidth, kPathHalfWidth})
    for (const float z : {kPathStartZ, kPathEndZ})
      if (Dot(normal, Vec3{x, kPathY, z} - point) > 0) return true;
  return false;
}

Vec3 Axis::Corner(int j, float radius, float y) const {
  const float angle = phase + kTurn * static_cast<float>(j) / sides;
  return {x + radius * std::sin(angle), y, z + radius * std::cos(angle)};
}

// `outward` need not have unit length: Band and Cone pass it scaled by their height.
void StoneBuilder::Quad(const Vec3 (&corners)[4], Material material, Vec3 outward, const CellCorners& cell) {
  const AtlasRect rect = ToneRect(material, ToneFor(outward));
  Vec2 texels[4];
  for (int k = 0; k < 4; ++k) texels[k] = rect.At(cell.at[k].x, cell.at[k].y);
  mesh_.AddQuad(corners, texels, outward);
}

void StoneBuilder::Prism(const std::vector<Vec2>& outline, float front, float back, Material face, Material sides) {
  // Both faces take the tone of the front (-z) direction, and the sides take tone 1 whichever way
  // they face.
  mesh_.AddPrism(outline, front, back, ToneRect(face, ToneFor({0, 0, -1})), ToneRect(sides, 1));
}

std::vector<engine::TMeshFace> StoneBuilder::SeenFaces() const {
  std::vector<engine::TMeshFace> seen;
  for (const engine::TMeshFace& face : mesh_.Faces()) {
    const Vec3 a{face.Corner[0].X, face.Corner[0].Y, face.Corner[0].Z};
    const Vec3 b{face.Corner[1].X, face.Corner[1].Y, face.Corner[1].Z};
    const Vec3 c{face.Corner[2].X, face.Corner[2].Y, face.Corner[2].Z};
    // The normal comes from the winding of the stored corners, not from the `outward` given to
    // Quad. A triangle with no area has a zero normal and so drops out here.
    if (SeenFromPath(a, Cross(b - a, c - a))) seen.push_back(face);
  }
  return seen;
}

void StoneBuilder::Band(const Axis& axis, Level top, Level bottom, Material material, int rows) {
  const float dy = bottom.y - top.y, dr = bottom.radius - top.radius;
  for (int j = 0; j < axis.sides; ++j) {
    // Seen from outside, corner j + 1 is on the left.
    const Vec3 c[4] = {axis.Corner(j + 1, top.radius, top.y), axis.Corner(j, top.radius, top.y),
                       axis.Corner(j, bottom.radius, bottom.y), axis.Corner(j + 1, bottom.radius, bottom.y)};
    // Tilts the side's normal by the slope. With dy = 100 and dr = 20 it is 100 outward and 20 up;
    // a frustum wider at its top has negative dr and tilts down. The top must have the smaller y,
    // or dy turns the normal inward.
    QuadRows(*this, c, rows, material, SideNormal(axis, j) * dy + Vec3{0, -dr, 0});
  }
}

void StoneBuilder::BrokenBand(const Axis& axis, const std::vector<float>& tops, Level bottom, Material outer,
                              Material inner) {
  // The smallest y is the highest corner. `tops` must hold at least axis.sides heights, and the
  // highest must differ from bottom.y, since depth divides by that span.
  const float highest = *std::min_element(tops.begin(), tops.end());
  // Broken corners cut the texture off instead of squeezing it: with highest -100 and bottom 0, a
  // corner at -75 starts at 0.25 of the cell.
  auto depth = [&](float y) { return (y - highest) / (bottom.y - highest); };
  for (int j = 0; j < axis.sides; ++j) {
    const float left = tops[(j + 1) % axis.sides], right = tops[j];
    const Vec3 c[4] = {axis.Corner(j + 1, bottom.radius, left), axis.Corner(j, bottom.radius, right),
                       axis.Corner(j, bottom.radius, bottom.y), axis.Corner(j + 1, bottom.radius, bottom.y)};
    const Vec3 out = SideNormal(axis, j);
    Quad(c, outer, out, {{{0, depth(left)}, {1, depth(right)}, {1, 1}, {0, 1}}});
    // Seen from inside, left and right change places, so the corners and their depths are swapped
    // together.
    const Vec3 back[4] = {c[1], c[0], c[3], c[2]};
    Quad(back, inner, out * -1.0f, {{{0, depth(right)}, {1, depth(left)}, {1, 1}, {0, 1}}});
  }
}

void StoneBuilder::Ring(const Axis& axis, float y, float innerRadius, float outerRadius, bool facesUp,
                        Material material) {
  for (int j = 0; j < axis.sides; ++j) {
    const Vec3 c[4] = {axis.Corner(j + 1, outerRadius, y), axis.Corner(j, outerRadius, y),
                       axis.Corner(j, innerRadius, y), axis.Corner(j + 1, innerRadius, y)};
    // The corner order is the same for both facings; only `outward` tells them apart.
    Quad(c, material, {0, facesUp ? -1.0f : 1.0f, 0});
  }
}

void StoneBuilder::Cone(const Axis& axis, float apexY, Level base, Material material) {
  const Vec3 apex{axis.x, apexY, axis.z};
  const float dy = base.y - apexY;
  for (int j = 0; j < axis.sides; ++j) {
    // The apex fills both top corners, making each side a triangle whose tip shows the middle of
    // the cell's top edge. The normal is Band's with a top radius of 0.
    const Vec3 c[4] = {apex, apex, axis.Corner(j, base.radius, base.y), axis.Corner(j + 1, base.radius, base.y)};
    Quad(c, material, SideNormal(axis, j) * dy + Vec3{0, -base.radius, 0}, {{{0.5f, 0}, {0.5f, 0}, {1, 1}, {0, 1}}});
  }
}

void StoneBuilder::Box(Vec3 low, Vec3 high, Material sides, int rows, Material top, Material bottom) {
  const float lx = low.x, ly = low.y, lz = low.z, hx = high.x, hy = high.y, hz = high.z;
  const Vec3 front[4] = {{lx, ly, lz}, {hx, ly, lz}, {hx, hy, lz}, {lx, hy, lz}};
  const Vec3 back[4] = {{hx, ly, hz}, {lx, ly, hz}, {lx, hy, hz}, {hx, hy, hz}};
  const Vec3 left[4] = {{lx, ly, hz}, {lx, ly, lz}, {lx, hy, lz}, {lx, hy, hz}};
  const Vec3 right[4] = {{hx, ly, lz}, {hx, ly, hz}, {hx, hy, hz}, {hx, hy, lz}};
  // Only the four sides are split into rows; top and bottom show their cell once.
  QuadRows(*this, front, rows, sides, {0, 0, -1});
  QuadRows(*this, back, rows, sides, {0, 0, 1});
  QuadRows(*this, left, rows, sides, {-1, 0, 0});
  QuadRows(*this, right, rows, sides, {1, 0, 0});
  const Vec3 upper[4] = {{lx, ly, hz}, {hx, ly, hz}, {hx, ly, lz}, {lx, ly, lz}};
  const Vec3 lower[4] = {{lx, hy, lz}, {hx, hy, lz}, {hx, hy, hz}, {lx, hy, hz}};
  Quad(upper, top, {0, -1, 0});
  Quad(lower, bottom, {0, 1, 0});
}

void AddArchStone(StoneBuilder& builder, const ArchStone& s) {
  auto at = [&](float radius, float angle, float z) {
    // The sine is subtracted because y points down, so angles between 0 and pi lie above the
    // springing.
    return Vec3{s.centreX + radius * std::cos(angle), s.springY - radius * std::sin(angle), z};
  };
  const float middle = 0.5f * (s.startInner + s.endInner);
  // One direction serves the whole flat inner face, taken at its middle angle: at the crown (pi /
  // 2) it is straight down.
  const Vec3 toCentre{-std::cos(middle), std::sin(middle), 0};
  const Vec3 innerStart[2] = {at(s.inner, s.startInner, s.front), at(s.inner, s.startInner, s.back)};
  auto outerAt = [&](float angle, float z) {
    const Vec3 p = at(s.outer, angle, z);
    // Only the height is replaced; x stays on the outer arc. The test is whether a course is
    // present, so a course at y = 0 still counts.
    return s.course ? Vec3{p.x, *s.course, z} : p;
  };
  const Vec3 outerStart[2] = {outerAt(s.startOuter, s.front), outerAt(s.startOuter, s.back)};
  const Vec3 innerEnd[2] = {at(s.inner, s.endInner, s.front), at(s.inner, s.endInner, s.back)};
  const Vec3 outerEnd[2] = {outerAt(s.endOuter, s.front), outerAt(s.endOuter, s.back)};

  const Vec3 front[4] = {outerStart[0], outerEnd[0], innerEnd[0], innerStart[0]};
  const Vec3 back[4] = {outerEnd[1], outerStart[1], innerStart[1], innerEnd[1]};
  const Vec3 intrados[4] = {innerStart[0], innerEnd[0], innerEnd[1], innerStart[1]};
  const Vec3 extrados[4] = {outerStart[1], outerEnd[1], outerEnd[0], outerStart[0]};
  const Material face = s.dark ? Material::DarkVoussoir : Material::Voussoir;
  builder.Quad(front, face, {0, 0, -1});
  builder.Quad(back, face, {0, 0, 1});
  builder.Quad(intrados, s.dark ? Material::DarkIntrados : Material::Intrados, toCentre);
  builder.Quad(extrados, Material::Ledge, s.course ? Vec3{0, -1, 0} : toCentre * -1.0f);
  if (s.openStart) {
    const Vec3 end[4] = {outerStart[1], outerStart[0], innerStart[0], innerStart[1]};
    // The arc's tangent pointing back past the start: left at the crown, down at the left
    // springing. It follows the inner angle even when the end is cut slanted, as does the opposite
    // tangent used for the other end.
    builder.Quad(end, Material::Ledge, {-std::sin(s.startInner), -std::cos(s.startInner), 0});
  }
  if (s.openEnd) {
    const Vec3 end[4] = {outerEnd[0], outerEnd[1], innerEnd[1], innerEnd[0]};
    builder.Quad(end, Material::Ledge, {std::sin(s.endInner), std::cos(s.endInner), 0});
  }
}

}  // namespace hm::content::scene1
