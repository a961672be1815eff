// Mesh building: oriented triangles, primitives, ear clipping and the ".geometry" bytes.
#include "kit/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

#include "common/numbers.h"
#include "content_error.h"

namespace hm::content {

namespace {

// Shapes are broken into quads and then triangles, and AddTriangle settles the winding of each
// one, stamps the current shade and stores the face. A shape therefore has to supply a rough
// outward direction, not a corner order. Prisms also cut their outline into ears for the caps, and
// ArchOutline produces an outline meant for that route. AddPlaced bypasses AddTriangle by copying
// finished faces, and EncodeGeometry turns a face list into a count followed by raw records.
engine::TMeshVertex Corner(Vec3 p, Vec2 texel) {
  engine::TMeshVertex v{};
  v.X = p.x;
  v.Y = p.y;
  v.Z = p.z;
  // Texel 2047 maps to exactly 1.0, so its integer partner below comes out as 2048 * 1.0 = 2048,
  // not 2047.
  v.U = texel.x / (kAtlasSize - 1);
  v.V = texel.y / (kAtlasSize - 1);
  // The integer texel pair follows the text-model rule (Round(2048 * u)); only the sky
  // pass reads it.
  v.TexelU = common::RoundToInt(static_cast<common::Extended>(kAtlasSize) * v.U);
  v.TexelV = common::RoundToInt(static_cast<common::Extended>(kAtlasSize) * v.V);
  return v;
}

// Twice the signed area of triangle o, a, b. It is positive when the turn is clockwise on a screen
// with y down: (0,0), (1,0), (0,1) gives 1.
float Cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, with the same sign convention as Cross2: the square (0,0), (1,0), (1,1), (0,1)
// gives +1. The products are summed in double because large terms nearly cancel.
float SignedArea(const std::vector<Vec2>& outline) {
  double sum = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum / 2);
}

// The point is outside when the three edge tests disagree in sign, which works for either winding.
// A zero counts for neither sign, so a point on the border is treated as inside and blocks an ear
// that would touch it.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = Cross2(a, b, p), d2 = Cross2(b, c, p), d3 = Cross2(c, a, p);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// Ear clipping of a simple polygon: triangles as index triples into the outline.
std::vector<std::array<int, 3>> Triangulate(const std::vector<Vec2>& outline) {
  std::vector<int> remaining(outline.size());
  for (size_t i = 0; i < remaining.size(); ++i) remaining[i] = static_cast<int>(i);
  // Multiplying a corner's cross product by this makes convex corners positive for either winding
  // of the outline.
  const float orientation = SignedArea(outline) > 0 ? 1.0f : -1.0f;
  std::vector<std::array<int, 3>> triangles;
  // Each round removes one corner and emits one triangle, so an outline of n corners ends as n - 2
  // triangles, the last three corners forming the final one.
  while (remaining.size() > 3) {
    bool clipped = false;
    const size_t n = remaining.size();
    for (size_t i = 0; i < n && !clipped; ++i) {
      const int ia = remaining[(i + n - 1) % n], ib = remaining[i], ic = remaining[(i + 1) % n];
      const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
      if (Cross2(a, b, c) * orientation <= 0) continue;  // reflex or flat corner
      bool empty = true;
      // A remaining corner inside the candidate means the cut would cross the outline. Corners
      // already clipped need no test, since they are no longer part of the polygon being cut.
      for (int other : remaining) {
        if (other == ia || other == ib || other == ic) continue;
        if (InsideTriangle(outline[other], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.push_back({ia, ib, ic});
      remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    // A full scan without an ear leaves the list unchanged, so without this throw the loop would
    // never end.
    if (!clipped) throw ContentError("a prism outline is not a simple polygon");
  }
  triangles.push_back({remaining[0], remaining[1], remaining[2]});
  return triangles;
}

// Lengths along a polyline from its first point, ending with the whole length.
std::vector<float> RunningLengths(const std::vector<Vec2>& points, bool closed) {
  // An open line of n points yields n entries and a closed one n + 1, so entry i + 1 exists for
  // every edge i.
  std::vector<float> lengths{0.0f};
  const size_t edges = closed ? points.size() : points.size() - 1;
  for (size_t i = 0; i < edges; ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    lengths.push_back(lengths.back() + std::hypot(b.x - a.x, b.y - a.y));
  }
  return lengths;
}

}  // namespace

// The extra 1 is there because right and bottom name the last texel inside the cell, not the first
// beyond it. With 4 columns and a margin of 4, column 1 runs from 512 + 4 = 516 to 1024 - 1 - 4 =
// 1019.
AtlasRect AtlasCell(int columns, int rows, int column, int row, float margin) {
  const float w = static_cast<float>(kAtlasSize) / columns, h = static_cast<float>(kAtlasSize) / rows;
  return {column * w + margin, row * h + margin, (column + 1) * w - 1 - margin, (row + 1) * h - 1 - margin};
}

void MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec2 ta, Vec2 tb, Vec2 tc, Vec3 outward) {
  const Vec3 normal = Cross(b - a, c - a);
  // A lathe profile that reaches radius 0 makes two corners of a quad coincide. Dropping the
  // collapsed half here lets cones and closed tips work without a special case.
  if (Dot(normal, normal) == 0.0f) return;
  // Just the sign matters, so outward need not have unit length or be exactly perpendicular. The
  // texels are swapped along with the corners, which keeps the picture attached to the same
  // points.
  if (Dot(normal, outward) < 0) {
    std::swap(b, c);
    std::swap(tb, tc);
  }
  engine::TMeshFace face{};
  face.Corner[0] = Corner(a, ta);
  face.Corner[1] = Corner(b, tb);
  face.Corner[2] = Corner(c, tc);
  face.Shade = shade_;
  faces_.push_back(face);
}

// Both halves share the diagonal from p[0] to p[2], so four corners that do not lie in one plane,
// as in a height field, fold along that line.
void MeshBuilder::AddQuad(const Vec3 (&p)[4], const Vec2 (&t)[4], Vec3 outward) {
  AddTriangle(p[0], p[1], p[2], t[0], t[1], t[2], outward);
  AddTriangle(p[0], p[2], p[3], t[0], t[2], t[3], outward);
}

void MeshBuilder::AddPanel(Vec3 origin, Vec3 across, Vec3 down, const AtlasRect& rect) {
  const Vec3 corners[4] = {origin, origin + across, origin + across + down, origin + down};
  const Vec2 texels[4] = {rect.At(0, 0), rect.At(1, 0), rect.At(1, 1), rect.At(0, 1)};
  // For across = +x and down = +y this points to -z, matching the front panel of AddBox.
  AddQuad(corners, texels, Cross(down, across));
}

void MeshBuilder::AddBox(Vec3 low, Vec3 high, const AtlasRect& rect) {
  const Vec3 size = high - low;
  // These edges carry the sign of high - low, so low must not exceed high on any axis, or some
  // panels would face inward.
  const Vec3 dx{size.x, 0, 0}, dy{0, size.y, 0}, dz{0, 0, size.z};
  // Each face: origin at its top-left as seen from outside, across to the right, then down.
  // low.y is the top of the box, since y grows downward.
  AddPanel({low.x, low.y, low.z}, dx, dy, rect);            // front, faces -z
  AddPanel({high.x, low.y, high.z}, dx * -1.0f, dy, rect);  // back, faces +z
  AddPanel({low.x, low.y, high.z}, dz * -1.0f, dy, rect);   // left, faces -x
  AddPanel({high.x, low.y, low.z}, dz, dy, rect);           // right, faces +x
  AddPanel({low.x, low.y, high.z}, dx, dz * -1.0f, rect);   // top, faces -y
  AddPanel({low.x, high.y, low.z}, dx, dz, rect);           // bottom, faces +y
}

void MeshBuilder::AddLathe(Vec3 centre, const std::vector<Vec2>& profile, int segments, const AtlasRect& rect) {
  AddLatheArc(centre, profile, 0.0, 2.0 * std::numbers::pi, segments, rect);
}

void MeshBuilder::AddLatheArc(Vec3 centre, const std::vector<Vec2>& profile, double from, double to, int segments,
                              const AtlasRect& rect) {
  const std::vector<float> along = RunningLengths(profile, false);
  // A profile of no length would divide by zero below; 1 keeps the texture fractions finite.
  const float total = along.back() > 0 ? along.back() : 1.0f;
  auto point = [&](size_t k, int j) {
    const double angle = from + (to - from) * j / segments;
    // The profile's y is used as it stands; centre.y is not added.
    return Vec3{centre.x + profile[k].x * static_cast<float>(std::sin(angle)), profile[k].y,
                centre.z + profile[k].x * static_cast<float>(std::cos(angle))};
  };
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    for (int j = 0; j < segments; ++j) {
      const Vec3 p[4] = {point(k, j), point(k, j + 1), point(k + 1, j + 1), point(k + 1, j)};
      // Seen from outside, growing angles run from right to left, so s runs backwards to keep the
      // picture from being mirrored. With 4 segments the first goes from 1 to 0.75.
      const float s0 = 1.0f - static_cast<float>(j) / segments, s1 = 1.0f - static_cast<float>(j + 1) / segments;
      const float t0 = along[k] / total, t1 = along[k + 1] / total;
      const Vec2 t[4] = {rect.At(s0, t0), rect.At(s1, t0), rect.At(s1, t1), rect.At(s0, t1)};
      // Walking down the profile, the surface faces to the walker's right in the
      // (radius, y) half-plane: (dy, -dr).
      const double middle = from + (to - from) * (j + 0.5) / segments;
      const Vec3 radial{static_cast<float>(std::sin(middle)), 0, static_cast<float>(std::cos(middle))};
      const float dr = profile[k + 1].x - profile[k].x, dy = profile[k + 1].y - profile[k].y;
      AddQuad(p, t, radial * dy + Vec3{0, -dr, 0});
    }
  }
}

void MeshBuilder::AddPrism(const std::vector<Vec2>& outline, float z0, float z1, const AtlasRect& capRect,
                           const AtlasRect& sideRect) {
  Vec2 low = outline.front(), high = outline.front();
  for (const Vec2& p : outline) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  auto capTexel = [&](Vec2 p) {
    return capRect.At((p.x - low.x) / std::max(1e-6f, high.x - low.x), (p.y - low.y) / std::max(1e-6f, high.y - low.y));
  };
  for (const auto& tri : Triangulate(outline)) {
    // Both caps use the same triangles and texels, so capRect reads the right way round on the -z
    // cap and mirrored on the +z cap.
    for (const float z : {z0, z1}) {
      const Vec2 a = outline[tri[0]], b = outline[tri[1]], c = outline[tri[2]];
      AddTriangle({a.x, a.y, z}, {b.x, b.y, z}, {c.x, c.y, z}, capTexel(a), capTexel(b), capTexel(c),
                  {0, 0, z == z0 ? -1.0f : 1.0f});
    }
  }
  // The closed form includes the edge back to the first point, so the last side ends at exactly s
  // = 1.
  const std::vector<float> along = RunningLengths(outline, true);
  const float orientation = SignedArea(outline) > 0 ? 1.0f : -1.0f;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const float s0 = along[i] / along.back(), s1 = along[i + 1] / along.back();
    const Vec3 p[4] = {{a.x, a.y, z0}, {b.x, b.y, z0}, {b.x, b.y, z1}, {a.x, a.y, z1}};
    const Vec2 t[4] = {sideRect.At(s0, 0), sideRect.At(s1, 0), sideRect.At(s1, 1), sideRect.At(s0, 1)};
    // For an outline of positive signed area the outside of edge (dx, dy) is (dy, -dx).
    AddQuad(p, t, Vec3{b.y - a.y, a.x - b.x, 0} * orientation);
  }
}

void MeshBuilder::AddHeightField(const std::vector<std::vector<float>>& heights, Vec3 origin, float cellSize,
                                 float heightScale, const AtlasRect& rect) {
  // Every row must be as long as the first, which sets the column count. A single row or column
  // adds no faces, so the divisions in texel never run with a zero divisor.
  const size_t rows = heights.size(), columns = heights.front().size();
  auto point = [&](size_t r, size_t c) {
    return Vec3{origin.x + c * cellSize, origin.y - heights[r][c] * heightScale, origin.z + r * cellSize};
  };
  auto texel = [&](size_t r, size_t c) {
    return rect.At(static_cast<float>(c) / (columns - 1), static_cast<float>(r) / (rows - 1));
  };
  for (size_t r = 0; r + 1 < rows; ++r) {
    for (size_t c = 0; c + 1 < columns; ++c) {
      const Vec3 p[4] = {point(r, c), point(r, c + 1), point(r + 1, c + 1), point(r + 1, c)};
      const Vec2 t[4] = {texel(r, c), texel(r, c + 1), texel(r + 1, c + 1), texel(r + 1, c)};
      // Straight up is a good enough hint for every cell, since a surface with one height per
      // position cannot overhang.
      AddQuad(p, t, {0, -1, 0});
    }
  }
}

void MeshBuilder::AddPlaced(const MeshBuilder& part, const Placement& placement) {
  const float c = std::cos(placement.turnY), s = std::sin(placement.turnY);
  // Each face is copied, so part stays unchanged, and it keeps the shade it was built with, not
  // this builder's current one. Turning and moving do not mirror, so the winding stays right; a
  // mirroring step here would need the corners reordered.
  for (engine::TMeshFace face : part.faces_) {
    for (engine::TMeshVertex& v : face.Corner) {
      // A quarter turn takes +z to +x and +x to -z, the same sense in which lathe angles grow.
      const float x = v.X * c + v.Z * s, z = v.Z * c - v.X * s;
      v.X = x + placement.offset.x;
      v.Y = v.Y + placement.offset.y;
      v.Z = z + placement.offset.z;
    }
    faces_.push_back(face);
  }
}

std::vector<Vec2> ArchOutline(float halfWidth, float ground, float top, float span, float springY, int segments) {
  // The path climbs the left side, crosses the top, descends the right side and steps in to the
  // opening's right foot. For a simple polygon, span must be less than halfWidth and the crown at
  // springY - span must stay below top.
  std::vector<Vec2> outline{{-halfWidth, ground}, {-halfWidth, top}, {halfWidth, top}, {halfWidth, ground},
                            {span, ground}};
  for (int k = 0; k <= segments; ++k) {
    // The arc goes from right to left: with 2 segments it visits (span, springY), (0, springY -
    // span) and (-span, springY).
    const double angle = std::numbers::pi * k / segments;
    outline.push_back({span * static_cast<float>(std::cos(angle)), springY - span * static_cast<float>(std::sin(angle))});
  }
  outline.push_back({-span, ground});
  return outline;
}

std::vector<uint8_t> EncodeGeometry(const std::vector<engine::TMeshFace>& faces) {
  // Checked before the narrowing below, so the count is known to fit the capacity.
  if (faces.size() > static_cast<size_t>(engine::MaxFaces))
    throw ContentError("a mesh of " + std::to_string(faces.size()) + " faces exceeds the capacity of " +
                       std::to_string(engine::MaxFaces));
  const int32_t count = static_cast<int32_t>(faces.size());
  std::vector<uint8_t> bytes(4 + sizeof(engine::TMeshFace) * faces.size());
  std::memcpy(bytes.data(), &count, 4);
  // An empty vector may return a null pointer, which memcpy must not be given even for zero bytes.
  // The records are copied as they lie in memory, so a change to TMeshFace's layout changes the
  // file format.
  if (!faces.empty()) std::memcpy(bytes.data() + 4, faces.data(), sizeof(engine::TMeshFace) * faces.size());
  return bytes;
}

}  // namespace hm::content
