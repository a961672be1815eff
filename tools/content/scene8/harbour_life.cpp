// Scene 8's harbour life: warehouses in a row on the north quay, cranes at the quay's edge,
// lighters moored in the basin, and bollards and lamp posts along the mole.
#include <array>
#include <cmath>

#include "kit/noise.h"
#include "scene8/layout.h"

namespace hm::content::scene8 {

namespace {

constexpr float kFineUnits = 2.0f;  // world units per texel on small things
constexpr float kFarUnits = 6.0f;

// The four sides and the top of a box, each with its own cell; bottoms are never seen.
using BoxCells = std::array<BakedCell, 5>;

BoxCells MakeBoxCells(Model& model, Vec3 low, Vec3 high, Material sides, Material top, float unitsPerTexel) {
  const Vec3 size = high - low;
  const Vec3 dx{size.x, 0, 0}, dy{0, size.y, 0}, dz{0, 0, size.z};
  // Each side: origin at its top-left as seen from outside, across to the right, then down.
  auto cell = [&](Vec3 origin, Vec3 across, Vec3 down, Material material) {
    return model.NewFlatCell(origin, across, down, material, unitsPerTexel);
  };
  return {cell(low, dx, dy, sides),                                  // faces -z
          cell({high.x, low.y, high.z}, dx * -1.0f, dy, sides),      // faces +z
          cell({low.x, low.y, high.z}, dz * -1.0f, dy, sides),       // faces -x
          cell({high.x, low.y, low.z}, dz, dy, sides),               // faces +x
          cell({low.x, low.y, high.z}, dx, dz * -1.0f, top)};        // faces up
}

void AddBox(Model& model, const BoxCells& cells, Vec3 offset) {
  for (const BakedCell& cell : cells) model.AddGrid(Moved(cell, offset), 1, 1);
}

// A warehouse: brick walls under a slate roof whose ridge runs along x.
void AddWarehouse(Model& model, float west, float width, float eaveHeight, float depth) {
  const float south = kQuayFaceZ + 250, north = south + depth;
  const float eaveY = kQuayTopY - eaveHeight, ridgeY = eaveY - 0.45f * depth;
  AddBox(model, MakeBoxCells(model, {west, eaveY, south}, {west + width, kQuayTopY, north}, Material::Brick,
                             Material::Roof, kFarUnits),
         {});
  const float middle = 0.5f * (south + north);
  model.AddGrid(model.NewFlatCell({west, ridgeY, middle}, {width, 0, 0}, {0, eaveY - ridgeY, south - middle},
                                  Material::Roof, kFarUnits),
                1, 1);
  model.AddGrid(model.NewFlatCell({west + width, ridgeY, middle}, {-width, 0, 0}, {0, eaveY - ridgeY, north - middle},
                                  Material::Roof, kFarUnits),
                1, 1);
  // The gables, on planes that continue the end walls up to the ridge.
  const float gableHeight = eaveY - ridgeY;
  for (const bool westEnd : {true, false}) {
    const float x = westEnd ? west : west + width;
    const Vec3 origin{x, ridgeY, westEnd ? north : south};
    const Vec3 across{0, 0, westEnd ? -depth : depth};
    const BakedCell gable = model.NewFlatCell(origin, across, {0, gableHeight, 0}, Material::Brick, kFarUnits);
    model.AddPatch(gable, {{0.5f, 0}, {0.5f, 0}, {1, 1}, {0, 1}});
  }
}

void AddWarehouses(Model& model) {
  float west = kQuayWest + 400;
  for (int k = 0; west < kQuayEast - 900; ++k) {
    const float width = 600 + 300 * static_cast<float>(HashCell(k, 1, 8301) % 100) / 100;
    const float eave = 220 + 160 * static_cast<float>(HashCell(k, 2, 8301) % 100) / 100;
    const float depth = 600 + 200 * static_cast<float>(HashCell(k, 3, 8301) % 100) / 100;
    AddWarehouse(model, west, width, eave, depth);
    west += width + 60 + 120 * static_cast<float>(HashCell(k, 4, 8301) % 100) / 100;
  }
}

// A crane at the quay's edge: a tower, its jib out over the basin and a counterweight.
void AddCranes(Model& model) {
  const float top = kQuayTopY - 520;
  const BoxCells tower = MakeBoxCells(model, {-25, top, -25}, {25, kQuayTopY, 25}, Material::Metal, Material::Metal, 3.0f);
  const BoxCells jib = MakeBoxCells(model, {-14, top - 28, -560}, {14, top, 60}, Material::Metal, Material::Metal, 3.0f);
  const BoxCells weight = MakeBoxCells(model, {-40, top - 60, 60}, {40, top + 10, 180}, Material::Metal, Material::Metal, 3.0f);
  for (const float x : {-5200.0f, -2100.0f, -700.0f}) {
    const Vec3 at{x, 0, kQuayFaceZ + 80};
    AddBox(model, tower, at);
    AddBox(model, jib, at);
    AddBox(model, weight, at);
  }
}

// Lighters moored in the basin: a low hull, a cabin aft and a stub mast.
void AddBoats(Model& model) {
  const float deckY = kWaterY - 45;
  const BoxCells hull = MakeBoxCells(model, {-230, deckY, -60}, {230, kFootY, 60}, Material::Hull, Material::Deck, kFineUnits);
  const BoxCells cabin = MakeBoxCells(model, {-200, deckY - 70, -45}, {-90, deckY, 45}, Material::Deck, Material::Metal, kFineUnits);
  const BoxCells mast = MakeBoxCells(model, {40, deckY - 260, -6}, {52, deckY, 6}, Material::Metal, Material::Metal, kFineUnits);
  struct Mooring {
    float x, z;
  };
  const Mooring moorings[] = {{-6600, 5250}, {-6050, 5270}, {-5150, 5240}, {-4400, 4950}, {-4350, 5260},
                              {-3600, 5230}, {-2500, 5250}, {-1950, 5260}, {-1300, 5240}, {-800, 5250},
                              {-6300, 3650}, {-5000, 3600}, {-2300, 3390}, {-1600, 3380}, {-6900, 4300},
                              {-4700, 4000}, {-2500, 4400}};
  for (const Mooring& m : moorings) {
    const Vec3 at{m.x, 0, m.z};
    AddBox(model, hull, at);
    AddBox(model, cabin, at);
    AddBox(model, mast, at);
  }
}

// Bollards along the mole's basin edge, lamp posts along its storm wall.
void AddMoleFurniture(Model& model) {
  const float edge = kMoleNorth - 40;
  const float wall = 0.5f * (kMoleSouth + kStormWallNorth);
  const BoxCells bollard =
      MakeBoxCells(model, {-16, kMoleTopY - 36, -16}, {16, kMoleTopY, 16}, Material::Metal, Material::Metal, kFineUnits);
  const BoxCells post = MakeBoxCells(model, {-6, kStormWallTopY - 150, -6}, {6, kStormWallTopY, 6}, Material::Metal,
                                     Material::Metal, kFineUnits);
  const BoxCells lamp = MakeBoxCells(model, {-16, kStormWallTopY - 182, -16}, {16, kStormWallTopY - 150, 16},
                                     Material::Lantern, Material::Metal, kFineUnits);
  for (float x = kMoleWest + 150; x < kMoleEast - 100; x += 300) AddBox(model, bollard, {x, 0, edge});
  for (float x = kMoleWest + 600; x < kMoleEast - 300; x += 1200) {
    AddBox(model, post, {x, 0, wall});
    AddBox(model, lamp, {x, 0, wall});
  }
}

}  // namespace

Model HarbourLifeModel() {
  Model model;
  AddWarehouses(model);
  AddCranes(model);
  AddBoats(model);
  AddMoleFurniture(model);
  return model;
}

}  // namespace hm::content::scene8
