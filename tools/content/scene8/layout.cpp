// Scene 8's shared pieces: the surfaces that meshes and maps both read, and the packing of
// cells into a model's atlas.
#include "scene8/layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content_error.h"

namespace hm::content::scene8 {

namespace {

// Lengths along a profile from its first point to each of its points.
std::vector<float> LengthsAlong(const std::vector<Vec2>& profile) {
  std::vector<float> lengths{0.0f};
  // Written as k + 1 < size so that an empty profile doesn't wrap the unsigned size; the result
  // then still holds the single 0.
  for (size_t k = 0; k + 1 < profile.size(); ++k)
    lengths.push_back(lengths.back() + std::hypot(profile[k + 1].x - profile[k].x, profile[k + 1].y - profile[k].y));
  return lengths;
}

constexpr int kCellMargin = 3;  // texels round a cell's rect (matches Cell::Rect)

}  // namespace

// The halving is in integers: 9 / 2 = 4, so bay 4 stands at the lamp's z, 3006, and bay 0 at 3006
// - 4 * 700 = 206.
float BayCentreZ(int bay) { return kLamp.z + (bay - kViaductBays / 2) * kBayWidth; }

Surface Plane(Vec3 origin, Vec3 across, Vec3 down) {
  // The order of the product sets the side: across +x and down +y give a normal along -z.
  const Vec3 normal = Normalized(Cross(down, across));
  return [=](float s, float t) { return SurfacePoint{origin + across * s + down * t, normal}; };
}

// The profile needs at least two points, since a piece is read from points k and k + 1.
Surface Lathe(Vec3 centre, std::vector<Vec2> profile) {
  const std::vector<float> lengths = LengthsAlong(profile);
  return [=](float s, float t) {
    const float length = std::clamp(t, 0.0f, 1.0f) * lengths.back();
    // Find the piece that holds this length, stopping at the last one. For points (10, 0), (10,
    // 30), (0, 30) the lengths are 0, 30, 40; t = 0.9 gives 36, so k = 1, f = 0.6 and r = 4.
    size_t k = 0;
    while (k + 2 < lengths.size() && lengths[k + 1] < length) ++k;
    const float piece = lengths[k + 1] - lengths[k];
    const float f = piece > 0 ? (length - lengths[k]) / piece : 0.0f;
    const Vec2 a = profile[k], b = profile[k + 1];
    // The angle falls as s grows: s = 0.25 gives three quarters of a turn, which points to -x.
    const float angle = 2 * kPi * (1 - s);
    const Vec3 radial{std::sin(angle), 0, std::cos(angle)};
    const float r = a.x + (b.x - a.x) * f, y = a.y + (b.y - a.y) * f;
    // Walking down the profile, the surface faces to the walker's right: (dy, -dr).
    const Vec3 normal = Normalized(radial * (b.y - a.y) + Vec3{0, -(b.x - a.x), 0});
    return SurfacePoint{{centre.x + r * radial.x, y, centre.z + r * radial.z}, normal};
  };
}

BakedCell Model::NewCell(Surface surface, Vec2 extent, Material material, float unitsPerTexel) {
  // A span of 32 units at 2 per texel takes 16 texels, 22 with margins. Tiny spans still get 8;
  // spans too long for the atlas are squeezed into it at a coarser scale.
  const int width = std::clamp(static_cast<int>(std::ceil(extent.x / unitsPerTexel)), 8, kAtlasSize - 2 * kCellMargin) +
                    2 * kCellMargin;
  const int height = std::clamp(static_cast<int>(std::ceil(extent.y / unitsPerTexel)), 8, kAtlasSize - 2 * kCellMargin) +
                     2 * kCellMargin;
  auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                            [&](const Shelf& f) { return f.height >= height && f.left + width <= kAtlasSize; });
  if (shelf == shelves_.end()) {
    const int top = shelves_.empty() ? 0 : shelves_.back().top + shelves_.back().height;
    // Thrown before shelves or cells change, so the model stays as it was.
    if (top + height > kAtlasSize)
      throw ContentError("scene 8: the atlas is full at cell " + std::to_string(cells.size()));
    shelves_.push_back({top, height, 0});
    // The push may have moved the shelves, so the iterator is taken afresh.
    shelf = shelves_.end() - 1;
  }
  cells.push_back({{shelf->left, shelf->top, width, height}, std::move(surface), extent, material});
  shelf->left += width;
  return cells.back();
}

BakedCell Model::NewFlatCell(Vec3 origin, Vec3 across, Vec3 down, Material material, float unitsPerTexel) {
  return NewCell(Plane(origin, across, down), {Length(across), Length(down)}, material, unitsPerTexel);
}

BakedCell Moved(const BakedCell& cell, Vec3 offset) {
  // The copy isn't added to the model's cells, so it takes no atlas room and shows the texels of
  // the original.
  return {cell.cell,
          [surface = cell.surface, offset](float s, float t) {
            SurfacePoint p = surface(s, t);
            p.position = p.position + offset;
            return p;
          },
          cell.extent, cell.material};
}

void Model::AddPatch(const BakedCell& cell, const Vec2 (&st)[4]) {
  Vec3 corners[4];
  Vec2 texels[4];
  const AtlasRect rect = cell.cell.Rect();
  for (int k = 0; k < 4; ++k) {
    corners[k] = cell.surface(st[k].x, st[k].y).position;
    texels[k] = rect.At(st[k].x, st[k].y);
  }
  // The mean of all four corners also suits a triangle given as a quad with a doubled corner.
  const Vec2 middle{0.25f * (st[0].x + st[1].x + st[2].x + st[3].x), 0.25f * (st[0].y + st[1].y + st[2].y + st[3].y)};
  mesh.AddQuad(corners, texels, cell.surface(middle.x, middle.y).normal);
}

void Model::AddGrid(const BakedCell& cell, int across, int down) {
  for (int j = 0; j < down; ++j) {
    for (int i = 0; i < across; ++i) {
      // One quad's s1 and the next one's s0 come from the same division, so neighbours meet
      // without cracks.
      const float s0 = static_cast<float>(i) / across, s1 = static_cast<float>(i + 1) / across;
      const float t0 = static_cast<float>(j) / down, t1 = static_cast<float>(j + 1) / down;
      AddPatch(cell, {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}});
    }
  }
}

}  // namespace hm::content::scene8
