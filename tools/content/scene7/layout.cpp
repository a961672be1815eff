// Scene 7's segment: the parts' surfaces and cells, the lamps and the piers' blocks.
#include "scene7/layout.h"

#include <cmath>
#include <numbers>

namespace hm::content::scene7 {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kWallHeight = kFloorY - kWallTopY;
constexpr float kJambHeight = kFloorY - kArchSpringY;
constexpr float kParapetLength = 2 * kArchRadius;

// A flat surface: s along `across`, t along `down`, from `origin`.
Surface Flat(Vec3 origin, Vec3 across, Vec3 down, Vec3 normal) {
  return [=](float s, float t) { return SurfacePoint{origin + across * s + down * t, normal}; };
}

// The arch of a bay: a half cylinder about the line x = any, y = kArchSpringY, z = centre;
// s runs over the arch from the +z spring (0) to the -z spring (1), t across the wall.
Surface Intrados(float centre) {
  return [=](float s, float t) {
    const float a = kPi * s;
    return SurfacePoint{{kWallInnerX + (kWallOuterX - kWallInnerX) * t, kArchSpringY - kArchRadius * std::sin(a),
                         centre + kArchRadius * std::cos(a)},
                        {0, std::sin(a), -std::cos(a)}};
  };
}

// A circle of radius r about the vault's axis, at angle s * pi from the +x spring over the
// crown to the -x spring.
Vec3 AroundVault(float radius, float s, float z) {
  const float a = kPi * s;
  return {radius * std::cos(a), kWallTopY - radius * std::sin(a), z};
}
Vec3 TowardsVaultAxis(float s) { return {-std::cos(kPi * s), std::sin(kPi * s), 0}; }

// The inside of the lamp's hood, a cone from its top down to its rim over the flame; s runs
// round it, t down. Seen from below, only its inside shows, so only its inside is made.
Surface Hood() {
  return [](float s, float t) {
    const float a = 2 * kPi * s, r = kHoodRadius * t;
    const Vec3 radial{std::sin(a), 0, std::cos(a)};
    const Vec3 outside = Normalized(radial * (kHoodRimY - kHoodTopY) + Vec3{0, -kHoodRadius, 0});
    return SurfacePoint{Vec3{kLampX, kHoodTopY + (kHoodRimY - kHoodTopY) * t, 0} + radial * r, outside * -1.0f};
  };
}

// A rib's face at z: t from the rib's underside out to the vault.
Surface RibSide(float z, float facing) {
  return [=](float s, float t) {
    return SurfacePoint{AroundVault(kPilasterX + (kVaultRadius - kPilasterX) * t, s, z), {0, 0, facing}};
  };
}

}  // namespace

int MapOf(Part part) {
  switch (part) {
    case Part::Floor: return 1;
    case Part::Vault:
    case Part::RibIntrados:
    case Part::RibLampSide:
    case Part::RibDarkSide:
    case Part::Chain:
    case Part::Hood: return 3;
    default: return 2;
  }
}

Cell CellOf(Part part) {
  switch (part) {
    case Part::Floor: return {0, 0, 2048, 2048};
    case Part::LampBayWall: return {0, 0, 768, 1096};
    case Part::DarkBayWall: return {768, 0, 768, 1096};
    case Part::PilasterFront: return {1536, 0, 112, 1096};
    case Part::PilasterLampSide: return {1648, 0, 56, 1096};
    case Part::PilasterDarkSide: return {1704, 0, 56, 1096};
    case Part::JambLampSide: return {1760, 0, 128, 560};
    case Part::JambDarkSide: return {1888, 0, 128, 560};
    case Part::LampBayIntrados: return {0, 1096, 976, 128};
    case Part::DarkBayIntrados: return {976, 1096, 976, 128};
    case Part::LampBayParapet: return {0, 1224, 624, 136};
    case Part::DarkBayParapet: return {624, 1224, 624, 136};
    case Part::LampBayCoping: return {1248, 1224, 624, 112};
    case Part::DarkBayCoping: return {1248, 1336, 624, 112};
    case Part::Vault: return {0, 0, 2048, 1536};
    case Part::RibIntrados: return {0, 1536, 2048, 160};
    case Part::RibLampSide: return {0, 1696, 2048, 96};
    case Part::RibDarkSide: return {0, 1792, 2048, 96};
    case Part::Chain: return {0, 1888, 32, 160};
    case Part::Hood: return {32, 1888, 256, 64};
  }
  return {0, 0, 1, 1};
}

Surface SurfaceOf(Part part) {
  const Vec3 alongZ{0, 0, 1}, down{0, kWallHeight, 0}, towardsNave{-1, 0, 0}, up{0, -1, 0};
  auto bayWall = [&](float centre) {
    return Flat({kWallInnerX, kWallTopY, centre - kBayLength / 2}, alongZ * kBayLength, down, towardsNave);
  };
  auto parapet = [&](float centre) {
    return Flat({kParapetX, kParapetTopY, centre - kArchRadius}, alongZ * kParapetLength,
                {0, kFloorY - kParapetTopY, 0}, towardsNave);
  };
  auto coping = [&](float centre) {
    return Flat({kParapetX, kParapetTopY, centre - kArchRadius}, alongZ * kParapetLength,
                {kWallOuterX - kParapetX, 0, 0}, up);
  };
  const float pilasterStart = kPierZ - kRibHalfWidth, pilasterEnd = kPierZ + kRibHalfWidth;
  const Vec3 pilasterDepth{kWallInnerX - kPilasterX, 0, 0}, jambDepth{kWallOuterX - kWallInnerX, 0, 0};
  const Vec3 jambDown{0, kJambHeight, 0};
  switch (part) {
    case Part::Floor:
      return Flat({-kFloorHalfWidth, kFloorY, -kHalfSegment}, {2 * kFloorHalfWidth, 0, 0}, alongZ * kSegmentLength, up);
    case Part::LampBayWall: return bayWall(kLampBayZ);
    case Part::DarkBayWall: return bayWall(kDarkBayZ);
    case Part::LampBayIntrados: return Intrados(kLampBayZ);
    case Part::DarkBayIntrados: return Intrados(kDarkBayZ);
    case Part::LampBayParapet: return parapet(kLampBayZ);
    case Part::DarkBayParapet: return parapet(kDarkBayZ);
    case Part::LampBayCoping: return coping(kLampBayZ);
    case Part::DarkBayCoping: return coping(kDarkBayZ);
    case Part::PilasterFront:
      return Flat({kPilasterX, kWallTopY, pilasterStart}, alongZ * (2 * kRibHalfWidth), down, towardsNave);
    case Part::PilasterLampSide: return Flat({kPilasterX, kWallTopY, pilasterStart}, pilasterDepth, down, {0, 0, -1});
    case Part::PilasterDarkSide: return Flat({kPilasterX, kWallTopY, pilasterEnd}, pilasterDepth, down, {0, 0, 1});
    case Part::JambLampSide:
      return Flat({kWallInnerX, kArchSpringY, kPierZ - kPierHalfLength}, jambDepth, jambDown, {0, 0, -1});
    case Part::JambDarkSide:
      return Flat({kWallInnerX, kArchSpringY, kPierZ + kPierHalfLength}, jambDepth, jambDown, {0, 0, 1});
    case Part::Vault:
      return [](float s, float t) {
        return SurfacePoint{AroundVault(kVaultRadius, s, -kHalfSegment + kSegmentLength * t), TowardsVaultAxis(s)};
      };
    case Part::RibIntrados:
      return [=](float s, float t) {
        return SurfacePoint{AroundVault(kPilasterX, s, pilasterStart + 2 * kRibHalfWidth * t), TowardsVaultAxis(s)};
      };
    case Part::RibLampSide: return RibSide(pilasterStart, -1);
    case Part::RibDarkSide: return RibSide(pilasterEnd, 1);
    case Part::Chain: {
      // From inside the vault over the lamp down to the hood's top, facing along the hall.
      const float vaultY = kWallTopY - std::sqrt(kVaultRadius * kVaultRadius - kLampX * kLampX) - 8;
      return Flat({kLampX - kChainHalfWidth, vaultY, 0}, {2 * kChainHalfWidth, 0, 0}, {0, kHoodTopY - vaultY, 0}, {0, 0, 1});
    }
    case Part::Hood: return Hood();
  }
  return {};
}

std::vector<Vec3> LampsAround() {
  std::vector<Vec3> lamps;
  for (int k = -2; k <= 2; ++k)
    for (const float side : {-1.0f, 1.0f}) lamps.push_back({side * kLampX, kLampY, k * kSegmentLength});
  return lamps;
}

std::vector<Block> PiersAround() {
  std::vector<Block> piers;
  for (int k = -2; k <= 2; ++k) {
    for (const float z : {-kPierZ, kPierZ}) {
      const float centre = z + k * kSegmentLength;
      piers.push_back({{kPilasterX, kWallTopY, centre - kPierHalfLength}, {kWallOuterX, kFloorY, centre + kPierHalfLength}});
      piers.push_back({{-kWallOuterX, kWallTopY, centre - kPierHalfLength}, {-kPilasterX, kFloorY, centre + kPierHalfLength}});
    }
  }
  return piers;
}

}  // namespace hm::content::scene7
