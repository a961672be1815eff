// Scene 2's scenery mesh (scene2.geometry): the houses along the canal with their roofs
// and towers, the two bridges, the hall's and the gate's arched walls, and the water. Built
// in the design frame, pruned of faces that no point of the flight can see, then turned
// into the world.
#include <algorithm>
#include <cmath>

#include "kit/content_random.h"
#include "scene2/layout.h"
#include "scene2/scene2.h"

namespace hm::content::scene2 {

namespace {

constexpr float kFooting = 40;       // walls start this far below the water
constexpr float kCorniceDepth = 80;  // height of the slab round a roof's edge
constexpr float kOverhang = 45;      // how far the slab stands out from the walls

class SceneryBuilder {
 public:
  // A wall standing on the bottom edge from `start` to `end` (y = its foot), `height` tall,
  // facing `outward`: tiles of two bays by two storeys, the lowest row `lowest`, the rest
  // `upper`, in the tone the wall's direction earns. The last column may be a part tile.
  // Hazy walls take tiles kHazyRepeats times as big each way.
  void Wall(Vec3 start, Vec3 end, float height, Vec3 outward, Material lowest, Material upper) {
    const float repeats = upper == Material::Hazy ? kHazyRepeats : 1;
    const float tileWidth = kTileWidth * repeats, tileHeight = kTileHeight * repeats;
    const Vec3 right = Cross(outward, {0, 1, 0});
    if (Dot(end - start, right) < 0) std::swap(start, end);
    const float width = Length(end - start);
    const Vec3 across = Normalized(end - start);
    const int tone = ToneFor(outward);
    const int rows = std::max(1, static_cast<int>(std::ceil(height / tileHeight - 0.01f)));
    for (int row = 0; row < rows; ++row) {
      const AtlasRect rect = ToneRect(row == 0 ? lowest : upper, tone);
      const float bottom = row == 0 ? start.y : start.y - row * tileHeight;
      const float top = start.y - std::min(height, (row + 1) * tileHeight);
      const float share = (bottom - top) / tileHeight;  // of the tile's height, from its foot
      for (float at = 0; at < width - 1.0f; at += tileWidth) {
        const float span = std::min(tileWidth, width - at);
        const Vec3 left = start + across * at, rightEdge = start + across * (at + span);
        const Vec3 corners[4] = {{left.x, top, left.z},
                                 {rightEdge.x, top, rightEdge.z},
                                 {rightEdge.x, bottom, rightEdge.z},
                                 {left.x, bottom, left.z}};
        const float s = span / tileWidth;
        const Vec2 texels[4] = {rect.At(0, 1 - share), rect.At(s, 1 - share), rect.At(s, 1), rect.At(0, 1)};
        mesh_.AddQuad(corners, texels, outward);
      }
    }
  }

  // An axis-aligned box (low.y its top) whose sides show `sides`, its top `top`, its
  // bottom the soffit, each face stretched over one tone cell.
  void Slab(Vec3 low, Vec3 high, Material sides, Material top) {
    const Vec3 size = high - low;
    const Vec3 dx{size.x, 0, 0}, dy{0, size.y, 0}, dz{0, 0, size.z};
    auto panel = [&](Vec3 origin, Vec3 across, Vec3 down, Material material) {
      mesh_.AddPanel(origin, across, down, ToneRect(material, ToneFor(Cross(down, across))));
    };
    panel(low, dx, dy, sides);
    panel({high.x, low.y, high.z}, dx * -1.0f, dy, sides);
    panel({low.x, low.y, high.z}, dz * -1.0f, dy, sides);
    panel({high.x, low.y, low.z}, dz, dy, sides);
    panel({low.x, low.y, high.z}, dx, dz * -1.0f, top);
    panel({low.x, high.y, low.z}, dx, dz, Material::Soffit);
  }

  // A gabled roof over x0..x1, z0..z1 whose eaves lie at y = eaves: slopes of slates
  // tiled along z, the gable ends in plain stone.
  void Gable(float x0, float x1, float z0, float z1, float eaves, float rise) {
    const float middle = 0.5f * (x0 + x1), ridge = eaves - rise;
    for (const float side : {-1.0f, 1.0f}) {
      const float edge = side < 0 ? x0 : x1;
      const Vec3 outward{side * rise, -0.5f * (x1 - x0), 0};
      const AtlasRect rect = ToneRect(Material::Roof, ToneFor(outward));
      for (float z = z0; z < z1 - 1.0f; z += kTileWidth) {
        const float zEnd = std::min(z1, z + kTileWidth), s = (zEnd - z) / kTileWidth;
        const Vec3 corners[4] = {{middle, ridge, z}, {middle, ridge, zEnd}, {edge, eaves, zEnd}, {edge, eaves, z}};
        const Vec2 texels[4] = {rect.At(0, 0), rect.At(s, 0), rect.At(s, 1), rect.At(0, 1)};
        mesh_.AddQuad(corners, texels, outward);
      }
    }
    for (const float z : {z0, z1}) {
      const Vec3 outward{0, 0, z == z0 ? -1.0f : 1.0f};
      const AtlasRect rect = ToneRect(Material::Plain, ToneFor(outward));
      mesh_.AddTriangle({x0, eaves, z}, {x1, eaves, z}, {middle, ridge, z}, rect.At(0, 1), rect.At(1, 1),
                        rect.At(0.5f, 0.45f), outward);
    }
  }

  // A four-sided spire over the square x0..x1, z0..z1 at y = base.
  void Spire(float x0, float x1, float z0, float z1, float base, float height) {
    const Vec3 apex{0.5f * (x0 + x1), base - height, 0.5f * (z0 + z1)};
    const Vec3 corners[4] = {{x0, base, z0}, {x1, base, z0}, {x1, base, z1}, {x0, base, z1}};
    for (int k = 0; k < 4; ++k) {
      const Vec3 a = corners[k], b = corners[(k + 1) % 4];
      const Vec3 edgeMiddle = (a + b) * 0.5f;
      // Perpendicular to the edge and to the slope from the edge's middle up to the apex.
      const float half = 0.5f * (x1 - x0);
      const Vec3 outward = Vec3{edgeMiddle.x - apex.x, 0, edgeMiddle.z - apex.z} * height + Vec3{0, -half * half, 0};
      const AtlasRect rect = ToneRect(Material::Roof, ToneFor(outward));
      mesh_.AddTriangle(a, b, apex, rect.At(0, 1), rect.At(1, 1), rect.At(0.5f, 0), outward);
    }
  }

  // Four walls round x0..x1, z0..z1, foot at y = foot, `height` tall; the wall that faces
  // the canal (the block stands on `side` of it) wears `front`, the others `other`.
  void Walls(float x0, float x1, float z0, float z1, float foot, float height, Material lowest, Material front,
             Material other, int side) {
    Wall({x0, foot, z0}, {x0, foot, z1}, height, {-1, 0, 0}, lowest, side > 0 ? front : other);
    Wall({x1, foot, z0}, {x1, foot, z1}, height, {1, 0, 0}, lowest, side < 0 ? front : other);
    Wall({x0, foot, z0}, {x1, foot, z0}, height, {0, 0, -1}, lowest, other);
    Wall({x0, foot, z1}, {x1, foot, z1}, height, {0, 0, 1}, lowest, other);
  }

  // A roof on walls x0..x1, z0..z1 that end at y = top: the cornice slab, then a gable
  // or nothing more (the slab's top is the flat roof).
  void RoofOn(float x0, float x1, float z0, float z1, float top, Roof roof) {
    Slab({x0 - kOverhang, top - kCorniceDepth, z0 - kOverhang}, {x1 + kOverhang, top, z1 + kOverhang},
         Material::Cornice, Material::Ledge);
    if (roof == Roof::Gable) Gable(x0, x1, z0, z1, top - kCorniceDepth, 0.32f * (x1 - x0));
  }

  void AddBlock(const Block& block, ContentRandom& random) {
    const float x0 = block.side < 0 ? -block.far : block.near;
    const float x1 = block.side < 0 ? -block.near : block.far;
    const Material upper = block.hazy ? Material::Hazy : (block.style == 0 ? Material::Windows : Material::Plain);
    const Material lowest = block.hazy ? Material::Hazy : Material::Plinth;
    const Material ends = block.hazy ? Material::Hazy : Material::Plain;
    if (block.roof == Roof::Terrace) {
      AddTerraced(block, x0, x1, lowest, upper, ends);
      return;
    }
    Walls(x0, x1, block.from, block.to, kFooting, block.height + kFooting, lowest, upper, ends, block.side);
    RoofOn(x0, x1, block.from, block.to, -block.height, block.roof);
    if (block.tower) AddTower(block, x0, x1, random);
  }

  // A block whose top two storeys stand back from its walls behind a terrace.
  void AddTerraced(const Block& block, float x0, float x1, Material lowest, Material upper, Material ends) {
    constexpr float kSetback = 130;
    const float terrace = block.height - 2 * kTileHeight;
    Walls(x0, x1, block.from, block.to, kFooting, terrace + kFooting, lowest, upper, ends, block.side);
    RoofOn(x0, x1, block.from, block.to, -terrace, Roof::Flat);
    const float foot = -terrace - kCorniceDepth;
    const float ix0 = x0 + kSetback, ix1 = x1 - kSetback, iz0 = block.from + kSetback, iz1 = block.to - kSetback;
    Walls(ix0, ix1, iz0, iz1, foot, foot + block.height, upper, upper, ends, block.side);
    RoofOn(ix0, ix1, iz0, iz1, -block.height, Roof::Flat);
  }

  // A tower on a block's flat roof or beside its gable, towards the canal, with a spire.
  void AddTower(const Block& block, float x0, float x1, ContentRandom& random) {
    const float size = std::min({380.0f, 0.8f * (x1 - x0), 0.8f * (block.to - block.from)});
    const float towardsCanal = block.side < 0 ? x1 - size - 60 : x0 + 60;
    const float z = block.from + static_cast<float>(random.Between(0.1, 0.9)) * (block.to - block.from - size);
    const float foot = -block.height;
    const float height = kTileHeight * static_cast<float>(2 + random.Below(4));
    const Material walls = block.hazy ? Material::Hazy : Material::Plain;
    const float tx0 = towardsCanal, tx1 = towardsCanal + size, tz0 = z, tz1 = z + size;
    Walls(tx0, tx1, tz0, tz1, foot, height, walls, walls, walls, block.side);
    Slab({tx0 - 30, foot - height - 60, tz0 - 30}, {tx1 + 30, foot - height, tz1 + 30}, Material::Cornice,
         Material::Ledge);
    const float spireBase = foot - height - 60;
    const float spire = size * static_cast<float>(random.Between(1.4, 2.6));
    Spire(tx0, tx1, tz0, tz1, spireBase, spire);
    if (random.Uniform() < 0.5) MooringMast(0.5f * (tx0 + tx1), 0.5f * (tz0 + tz1), spireBase - 0.8f * spire);
  }

  // A mooring mast rising out of a spire at y = foot: a slender shaft with a landing ring
  // near its head, where the sky ships tie up.
  void MooringMast(float x, float z, float foot) {
    constexpr float kShaft = 14, kHeight = 620, kDeck = 70, kDeckDepth = 18;
    Slab({x - kShaft, foot - kHeight, z - kShaft}, {x + kShaft, foot, z + kShaft}, Material::Soffit, Material::Ledge);
    const float deck = foot - 0.8f * kHeight;
    Slab({x - kDeck, deck - kDeckDepth, z - kDeck}, {x + kDeck, deck, z + kDeck}, Material::Cornice, Material::Ledge);
  }

  // A bridge over the canal whose middle lies at `along`.
  void Bridge(float along) {
    mesh_.AddPrism(BridgeOutline(), along - 0.5f * kBridgeThickness, along + 0.5f * kBridgeThickness,
                   ToneRect(Material::BridgeFace, 0), ToneRect(Material::Soffit, 1));
  }

  // An arched wall across the canal from z = front to front + kGateDepth, between two
  // towers that rise over it.
  void Gateway(float front, ContentRandom& random) {
    mesh_.AddPrism(GateOutline(), front, front + kGateDepth, ToneRect(Material::GateFace, 0),
                   ToneRect(Material::Soffit, 1));
    for (const int side : {-1, 1}) {
      const Block tower{front - 120,
                        front + kGateDepth + 120,
                        kGateHalfWidth - 560,
                        kGateHalfWidth + 160,
                        side,
                        12 * kTileHeight,
                        Roof::Flat,
                        true,
                        1,
                        false};
      AddBlock(tower, random);
    }
  }

  // The water: tiles of the canal's cell near the track, broad tiles of the open mere's
  // cell beyond, out to where the mere meets the sky's own water.
  void Water() {
    constexpr float kNear = 1000, kFar = 6000;
    constexpr float kInnerX = 6000, kInnerZ0 = -6000, kInnerZ1 = 12000;
    auto tile = [&](float x, float z, float size, Material material) {
      const Vec3 corners[4] = {{x, 0, z + size}, {x + size, 0, z + size}, {x + size, 0, z}, {x, 0, z}};
      const AtlasRect rect = ToneRect(material, 0);
      const Vec2 texels[4] = {rect.At(0, 0), rect.At(1, 0), rect.At(1, 1), rect.At(0, 1)};
      mesh_.AddQuad(corners, texels, {0, -1, 0});
    };
    for (float z = kInnerZ0; z < kInnerZ1; z += kNear)
      for (float x = -kInnerX; x < kInnerX; x += kNear) tile(x, z, kNear, Material::Water);
    for (float z = -18000; z < 48000; z += kFar)
      for (float x = -42000; x < 42000; x += kFar) {
        const bool inner = x >= -kInnerX && x < kInnerX && z >= kInnerZ0 && z < kInnerZ1;
        if (!inner) tile(x, z, kFar, Material::FarWater);
      }
  }

  // Faces that show their front to at least one of the eyes, moved into the world.
  std::vector<engine::TMeshFace> SeenFaces(const std::vector<Vec3>& eyes) const {
    std::vector<engine::TMeshFace> seen;
    for (engine::TMeshFace face : mesh_.Faces()) {
      const Vec3 a{face.Corner[0].X, face.Corner[0].Y, face.Corner[0].Z};
      const Vec3 b{face.Corner[1].X, face.Corner[1].Y, face.Corner[1].Z};
      const Vec3 c{face.Corner[2].X, face.Corner[2].Y, face.Corner[2].Z};
      // The engine's cull: a face is drawn when (b - a) x (c - a) points at the viewer.
      const Vec3 normal = Cross(b - a, c - a);
      const bool shown = std::any_of(eyes.begin(), eyes.end(), [&](Vec3 eye) { return Dot(normal, a - eye) < 0; });
      if (!shown) continue;
      for (engine::TMeshVertex& v : face.Corner) {
        const Vec3 w = ToWorld({v.X, v.Y, v.Z});
        v.X = w.x;
        v.Y = w.y;
        v.Z = w.z;
      }
      seen.push_back(face);
    }
    return seen;
  }

 private:
  MeshBuilder mesh_;
};

}  // namespace

std::vector<engine::TMeshFace> SceneryFaces() {
  SceneryBuilder builder;
  ContentRandom random(2020);
  for (const float along : kBridgeAlong) builder.Bridge(along);
  builder.Gateway(kGateFront, random);
  builder.Gateway(kHallFront - kGateDepth, random);
  for (const Block& block : Blocks()) builder.AddBlock(block, random);
  builder.Water();
  return builder.SeenFaces(FlightEyes());
}

}  // namespace hm::content::scene2
