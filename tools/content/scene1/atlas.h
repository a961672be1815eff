// Scene 1's texture atlas: where each stone material of the towers and arches lies in the
// 2048x2048 map. The engine has no lighting, so most materials come in five tones, from
// the shade of a face turned away from the light to a face turned full into it, and each
// face shows the tone its direction earns (ToneFor).
#pragma once

#include "kit/mesh_builder.h"
#include "kit/vec3.h"

namespace hm::content::scene1 {

inline constexpr int kTones = 5;

enum class Material {
  LancetBay,  // one bay of a tower storey with a tall pointed window, 1:4
  PlainBay,   // one bay of plain courses with a slit window and damp stains, 1:3
  BelfryBay,  // one bay of a belfry with a round-arched opening, 1:2
  Roof,       // spire slates, mapped onto triangles with the apex at the top centre
  Cornice,    // the moulded band of a cornice, 5:2
  Corbel,     // the sloping underside of a cornice: a row of corbels in shadow, 5:2
  Voussoir,      // the face of one arch stone (outer edge at the top), 1:1
  DarkVoussoir,  // the same in a dark stone: arches are banded light and dark
  Intrados,      // the underside of one arch stone, 1:1
  DarkIntrados,  // the same in the dark stone
  Soffit,     // flat undersides and the inner faces of broken walls, 1:1
  Ledge,      // surfaces that face up: weathered tops of plinths and arches, 1:1
  Water,      // the mere, one tone
  ArcadeBay,  // the face of one bay of the arcade (kArcade), painted to fit it, one tone
};

// One bay of the ruined arcade across the middle distance, in world units about the bay's
// centre line: a wall from ground up to top with an arched opening (ArchOutline), the
// ring of arch stones round its head painted on the ArcadeBay cell.
struct ArcadeShape {
  float halfWidth, span, ring, springY, top, ground;
};
inline constexpr ArcadeShape kArcade{450, 300, 110, -1400, -2100, 40};

// Where a material's cells lie: the first tone's cell at (left, top), the others to its
// right, each width x height texels.
struct MaterialCells {
  int left, top, width, height, tones;
};

inline constexpr MaterialCells CellsOf(Material material) {
  switch (material) {
    case Material::LancetBay: return {0, 0, 160, 640, kTones};
    case Material::PlainBay: return {800, 0, 160, 480, kTones};
    case Material::Roof: return {800, 480, 160, 480, kTones};
    case Material::BelfryBay: return {0, 640, 160, 320, kTones};
    case Material::Cornice: return {0, 960, 160, 64, kTones};
    case Material::Corbel: return {0, 1024, 160, 64, kTones};
    case Material::Voussoir: return {0, 1088, 128, 128, kTones};
    case Material::DarkVoussoir: return {0, 1344, 128, 128, kTones};
    case Material::Intrados: return {640, 1088, 128, 128, kTones};
    case Material::DarkIntrados: return {640, 1344, 128, 128, kTones};
    case Material::Soffit: return {0, 1216, 128, 128, kTones};
    case Material::Ledge: return {640, 1216, 128, 128, kTones};
    case Material::Water: return {1600, 0, 448, 448, 1};
    case Material::ArcadeBay: return {1280, 1088, 216, 512, 1};
  }
  return {0, 0, 1, 1, 1};
}

inline constexpr Material kAllMaterials[] = {
    Material::LancetBay,    Material::PlainBay, Material::BelfryBay,    Material::Roof,   Material::Cornice,
    Material::Corbel,       Material::Voussoir, Material::DarkVoussoir, Material::Intrados, Material::DarkIntrados,
    Material::Soffit,       Material::Ledge,    Material::Water,        Material::ArcadeBay};

// The atlas rectangle of one tone of a material, inset so that rounding at span ends
// never reads a neighbouring cell.
AtlasRect ToneRect(Material material, int tone);

// The brightness factor of tone 0 (deep shade) .. kTones - 1 (full light).
float ToneLevel(int tone);

// The tone a surface facing `outward` (any length) shows under the scene's light: the
// rift in the clouds ahead and above, and a fill from the open sky to the left.
int ToneFor(Vec3 outward);

}  // namespace hm::content::scene1
