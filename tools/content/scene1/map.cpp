// Scene 1's stone atlas: every material painted once in full light (masonry relief shaded
// from above, creases darkened, grime streaks under ledges and sills, damp low down, dark
// openings), then copied into its cells darkened to each tone.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/content_random.h"
#include "scene1/scene1.h"
#include "scene1/atlas.h"
#include "kit/noise.h"
#include "kit/shading.h"
#include "kit/smooth_step.h"

namespace hm::content {

namespace {

using scene1::Material;

constexpr float kPi = std::numbers::pi_v<float>;

// A surface before light: relief (0 = deep joint .. 1 = block face, more for mouldings that
// stand proud) and albedo (how much light it gives back, about 1 for clean stone).
struct Surface {
  Surface(int width, int height) : relief(width, height), albedo(width, height, 1.0f) {}
  GreyImage relief, albedo;
};

// Where the vertical joints of one course fall, from 0 to width: quoins (when asked) at
// both ends, long on the left and short on the right or the other way round, and blocks of
// random width between. Without quoins the courses run on past both edges.
std::vector<float> CourseJoints(int width, float minBlock, float maxBlock, bool quoins, bool longLeft,
                                ContentRandom& random) {
  const float w = static_cast<float>(width);
  const float left = quoins ? (longLeft ? 0.3f : 0.18f) * w : 0.0f;
  const float right = quoins ? w - (longLeft ? 0.18f : 0.3f) * w : w;
  std::vector<float> joints{0.0f};
  float x = quoins ? left : -static_cast<float>(random.Between(0.0, maxBlock));
  if (quoins) joints.push_back(left);
  while (right - x > maxBlock) {
    x += static_cast<float>(random.Between(minBlock, maxBlock));
    if (x > 0) joints.push_back(x);
  }
  if (quoins) joints.push_back(right);
  joints.push_back(w);
  return joints;
}

// Courses of ashlar: rows `course` texels high of blocks between minBlock and maxBlock
// wide, a joint of about two texels round each, and at both vertical edges quoins (corner
// stones) alternately long and short, so that neighbouring bays meet at a tower's corner.
void Ashlar(Surface& s, float course, float minBlock, float maxBlock, bool quoins, uint32_t seed) {
  ContentRandom random(seed);
  const int w = s.relief.width, h = s.relief.height;
  const GreyImage grain = FbmImage(w, h, std::max(1, w / 24), seed + 1, {.octaves = 4});
  const GreyImage weather = FbmImage(w, h, std::max(1, w / 80), seed + 2, {.octaves = 3});
  const int courses = static_cast<int>(std::ceil(h / course));
  for (int c = 0; c < courses; ++c) {
    const std::vector<float> joints = CourseJoints(w, minBlock, maxBlock, quoins, c % 2 == 0, random);
    const float top = c * course;
    for (size_t k = 0; k + 1 < joints.size(); ++k) {
      const float tone = static_cast<float>(random.Between(0.84, 1.1));
      const int x0 = std::max(0, static_cast<int>(joints[k])), x1 = std::min(w, static_cast<int>(std::ceil(joints[k + 1])));
      const int y0 = static_cast<int>(top), y1 = std::min(h, static_cast<int>(top + course));
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          // Pixels whose centre lies in the block; the face falls to the joint over 3 texels.
          const float px = x + 0.5f - joints[k], py = y + 0.5f - top;
          if (px < 0 || px >= joints[k + 1] - joints[k]) continue;
          const float face = EdgeOcclusion(px - 1, py - 1, joints[k + 1] - joints[k] - 2, course - 2, 3.0f, 1.0f);
          s.relief.At(x, y) = face * (0.9f + 0.1f * grain.At(x, y));
          s.albedo.At(x, y) = tone * (0.93f + 0.1f * grain.At(x, y)) * (1.0f + 0.16f * weather.At(x, y));
        }
      }
    }
  }
}

// An opening in a wall: straight jambs from the sill up to the springing, then a pointed
// (two arcs of twice the half-width, the Gothic equilateral arch) or round head.
struct Opening {
  float centre, halfWidth, spring, sill;
  bool pointed;

  // Signed distance, negative inside, in texels (exact enough for bands a few texels wide).
  float Distance(float x, float y) const {
    float d = std::max(std::fabs(x - centre) - halfWidth, y - sill);
    if (y < spring) {
      if (pointed) {
        const float left = std::hypot(x - (centre - halfWidth), y - spring) - 2 * halfWidth;
        const float right = std::hypot(x - (centre + halfWidth), y - spring) - 2 * halfWidth;
        d = std::max({d, left, right});
      } else {
        d = std::max(d, std::hypot(x - centre, y - spring) - halfWidth);
      }
    }
    return d;
  }
};

// Cuts an opening: a dark void with a dim gleam low inside, a moulded surround of
// `frame` texels standing proud, a projecting sill, and (when mullion) a central shaft
// dividing the light with a small round eye in the head.
void CutOpening(Surface& s, const Opening& o, float frame, bool mullion) {
  for (int y = 0; y < s.relief.height; ++y) {
    for (int x = 0; x < s.relief.width; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float d = o.Distance(px, py);
      float& relief = s.relief.At(x, y);
      float& albedo = s.albedo.At(x, y);
      if (d < 0) {
        relief = -0.8f;
        albedo = 0.05f + 0.05f * SmoothStep(o.spring, o.sill, py);
        const float eye = std::hypot(px - o.centre, py - (o.spring - 0.75f * o.halfWidth)) - 0.42f * o.halfWidth;
        if (mullion && (std::fabs(px - o.centre) < 2.5f || std::fabs(eye) < 2.2f)) {
          relief = 0.9f;
          albedo = 0.75f;
        }
      } else if (d < frame) {
        relief = 1.05f + 0.35f * std::sin(kPi * d / frame);
        albedo = 1.0f;
      }
      if (py > o.sill && py < o.sill + 0.6f * frame && std::fabs(px - o.centre) < o.halfWidth + frame + 3) {
        relief = 1.5f;
        albedo = 1.05f;
      }
    }
  }
}

// Light from above and a little left on the relief, creases darkened, times albedo: a
// picture at full light, levels 0..about 150.
GreyImage Light(const Surface& s, float relief) {
  GreyImage height = s.relief;
  for (float& v : height.pixels) v *= 60.0f;
  GreyImage light = ShadeHeightField(height, relief, {-0.35f, -0.75f, 0.9f}, Edge::Clamp);
  const GreyImage cavity = CavityOcclusion(height, 5.0f, 0.55f, Edge::Clamp);
  GreyImage picture(s.relief.width, s.relief.height);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = 132.0f * s.albedo.pixels[i] * (0.35f + 0.75f * light.pixels[i]) * cavity.pixels[i];
  return picture;
}

// Grime run down from the top edge (under a cornice) and from below each sill: vertical
// streaks of noise, strongest at their source.
void Streaks(GreyImage& picture, const std::vector<Opening>& openings, float strength, uint32_t seed) {
  const int w = picture.width, h = picture.height;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float n = 0.5f + 0.5f * TileableFbm(x / 10.0f, y / 190.0f, {1 << 12, 1 << 12}, seed, {.octaves = 3});
      const float patch = SmoothStep(-0.3f, 0.4f, TileableFbm(x / 50.0f, y / 260.0f, {1 << 12, 1 << 12}, seed + 1, {.octaves = 2}));
      float source = std::exp(-y / (0.35f * h));
      for (const Opening& o : openings) {
        const float below = y - o.sill;
        if (below > 0 && std::fabs(x - o.centre) < o.halfWidth * 1.4f) source = std::max(source, std::exp(-below / (0.25f * h)));
      }
      picture.At(x, y) *= 1.0f - strength * source * SmoothStep(0.3f, 0.75f, n) * (0.35f + 0.65f * patch);
    }
  }
}

// The shadow of the cornice above on the top of the wall, and contact darkening at its foot.
void LedgeShadows(GreyImage& picture, float top, float bottom) {
  for (int y = 0; y < picture.height; ++y) {
    const float factor = (1.0f - 0.55f * std::exp(-y / top)) * (1.0f - 0.3f * std::exp(-(picture.height - 1 - y) / bottom));
    for (int x = 0; x < picture.width; ++x) picture.At(x, y) *= factor;
  }
}

// Damp rising from the water: blotchy dark stains over the lower part, a tide line.
void Damp(GreyImage& picture, float reach, uint32_t seed) {
  const int w = picture.width, h = picture.height;
  for (int y = 0; y < h; ++y) {
    const float up = (h - y) / (reach * h);
    for (int x = 0; x < w; ++x) {
      const float n = TileableFbm(x / 40.0f, y / 40.0f, {1 << 12, 1 << 12}, seed, {.octaves = 5});
      const float stain = SmoothStep(1.0f, 0.4f, up + 0.35f * n);
      picture.At(x, y) *= 1.0f - 0.5f * stain;
    }
  }
}

GreyImage LancetBay(uint32_t seed) {
  const auto [w, h] = std::pair{160, 640};
  Surface s(w, h);
  Ashlar(s, 32, 40, 80, true, seed);
  const Opening window{w / 2.0f, 26, 250, 540, true};
  CutOpening(s, window, 9, true);
  GreyImage picture = Light(s, 0.05f);
  Streaks(picture, {window}, 0.45f, seed + 2);
  LedgeShadows(picture, 34, 14);
  return picture;
}

GreyImage PlainBay(uint32_t seed) {
  const auto [w, h] = std::pair{160, 480};
  Surface s(w, h);
  Ashlar(s, 36, 44, 96, true, seed);
  const Opening slit{w / 2.0f, 7, 150, 250, false};
  CutOpening(s, slit, 6, false);
  GreyImage picture = Light(s, 0.05f);
  Streaks(picture, {slit}, 0.4f, seed + 2);
  Damp(picture, 0.45f, seed + 3);
  LedgeShadows(picture, 30, 12);
  return picture;
}

GreyImage BelfryBay(uint32_t seed) {
  const auto [w, h] = std::pair{160, 320};
  Surface s(w, h);
  Ashlar(s, 30, 40, 80, true, seed);
  const Opening arch{w / 2.0f, 40, 120, 290, false};
  CutOpening(s, arch, 10, false);
  GreyImage picture = Light(s, 0.05f);
  Streaks(picture, {arch}, 0.35f, seed + 2);
  LedgeShadows(picture, 26, 10);
  return picture;
}

// Fish-scale slates in courses converging on the apex, a rib down each edge, darker and
// stained towards the eaves.
GreyImage Roof(uint32_t seed) {
  const auto [w, h] = std::pair{160, 480};
  Surface s(w, h);
  const GreyImage grain = FbmImage(w, h, 8, seed, {.octaves = 4});
  constexpr float kRow = 13.0f, kSlate = 16.0f;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int row = static_cast<int>(y / kRow);
      const float shift = (row % 2) * kSlate / 2;
      const float sx = std::fmod(x + shift, kSlate) / kSlate - 0.5f, sy = std::fmod(y, kRow) / kRow;
      // A slate's rounded lower edge: below the curve the next course shows.
      const float edge = 0.55f + 0.45f * std::sqrt(std::max(0.0f, 1.0f - 4 * sx * sx));
      const bool own = sy < edge;
      s.relief.At(x, y) = own ? 0.3f + 0.7f * sy / edge : 0.3f * (sy - edge);
      const uint32_t id = HashCell(static_cast<int>((x + shift) / kSlate), row, seed);
      s.albedo.At(x, y) = (0.62f + 0.12f * ((id % 100) / 100.0f) + 0.06f * grain.At(x, y)) * (own ? 1.0f : 0.8f);
      const float rib = std::min(x, w - 1 - x);
      if (rib < 5) {
        s.relief.At(x, y) = 1.2f;
        s.albedo.At(x, y) = 0.95f;
      }
    }
  }
  GreyImage picture = Light(s, 0.08f);
  Streaks(picture, {}, 0.25f, seed + 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture.At(x, y) *= 1.0f - 0.35f * SmoothStep(0.5f, 1.0f, static_cast<float>(y) / h);
  return picture;
}

// A cornice band, top to bottom: a lit lip, a hollow moulding, a bead, a plain fascia
// with joints, and the shadowed fall to the corbels.
GreyImage Cornice(uint32_t seed) {
  const auto [w, h] = std::pair{160, 64};
  Surface s(w, h);
  const GreyImage grain = FbmImage(w, h, 8, seed, {.octaves = 4});
  for (int y = 0; y < h; ++y) {
    const float v = static_cast<float>(y) / h;
    float relief = 1.0f;
    if (v < 0.12f) relief = 1.3f;
    else if (v < 0.34f) relief = 1.3f - 0.8f * std::sin((v - 0.12f) / 0.22f * kPi / 2);
    else if (v < 0.44f) relief = 0.7f + 0.4f * std::sin((v - 0.34f) / 0.1f * kPi);
    else relief = 0.85f;
    for (int x = 0; x < w; ++x) {
      const bool joint = v > 0.44f && (x % 80) < 2;
      s.relief.At(x, y) = (joint ? 0.6f : relief) + 0.04f * grain.At(x, y);
      s.albedo.At(x, y) = 1.0f + 0.08f * grain.At(x, y);
    }
  }
  GreyImage picture = Light(s, 0.18f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture.At(x, y) *= 1.0f - 0.55f * SmoothStep(0.75f, 1.0f, static_cast<float>(y) / h);
  return picture;
}

// The underside of a cornice seen from below: four corbels a bay, lighter blocks stepping
// in towards the wall, the spaces between them in deep shade.
GreyImage Corbels(uint32_t seed) {
  const auto [w, h] = std::pair{160, 64};
  Surface s(w, h);
  const GreyImage grain = FbmImage(w, h, 8, seed, {.octaves = 4});
  for (int y = 0; y < h; ++y) {
    const float v = static_cast<float>(y) / h;
    for (int x = 0; x < w; ++x) {
      const float across = std::fabs(std::fmod(x + 20.0f, 40.0f) - 20.0f) / 20.0f;  // 0 at a corbel's middle
      const float halfWidth = 0.5f - 0.18f * std::floor(v * 3) / 2;
      const bool corbel = across < halfWidth;
      s.relief.At(x, y) = corbel ? 1.0f - 0.2f * std::floor(v * 3) : 0.0f;
      s.albedo.At(x, y) = (corbel ? 0.95f : 0.3f) + 0.06f * grain.At(x, y);
    }
  }
  GreyImage picture = Light(s, 0.1f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) picture.At(x, y) *= 0.55f + 0.45f * (1.0f - static_cast<float>(y) / h);
  return picture;
}

// One dressed stone with joints all round: voussoirs, and with darker albedo the
// undersides of arches and ledges.
GreyImage Block(float albedo, float shade, uint32_t seed) {
  const auto [w, h] = std::pair{128, 128};
  Surface s(w, h);
  const GreyImage grain = FbmImage(w, h, 6, seed, {.octaves = 5});
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float face = EdgeOcclusion(x + 0.5f - 2, y + 0.5f - 2, w - 4.0f, h - 4.0f, 7.0f, 1.0f);
      s.relief.At(x, y) = face * (0.9f + 0.12f * grain.At(x, y));
      s.albedo.At(x, y) = albedo * (1.0f + 0.12f * grain.At(x, y));
    }
  }
  GreyImage picture = Light(s, 0.06f);
  for (float& v : picture.pixels) v *= shade;
  return picture;
}

// Weathered tops: clean stone blotched with moss and dirt.
GreyImage Ledge(uint32_t seed) {
  GreyImage picture = Block(1.05f, 1.0f, seed);
  Damp(picture, 1.4f, seed + 1);
  return picture;
}

// The mere: dark water with long faint ripples catching the sky.
GreyImage Water(uint32_t seed) {
  const auto [w, h] = std::pair{448, 448};
  GreyImage picture(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float n = TileableFbm(x / 112.0f, y / 14.0f, {4, 32}, seed, {.octaves = 4});
      picture.At(x, y) = 26.0f + 30.0f * SmoothStep(0.3f, 0.9f, n);
    }
  }
  return picture;
}

// The face of one arcade bay (kArcade stretched over the cell): coursed walling, a ring
// of banded arch stones round the head of the opening, imposts where the ring springs, a
// string course along the top.
GreyImage ArcadeBay(uint32_t seed) {
  const scene1::MaterialCells cells = scene1::CellsOf(Material::ArcadeBay);
  const auto [w, h] = std::pair{cells.width, cells.height};
  const scene1::ArcadeShape& a = scene1::kArcade;
  const float sx = w / (2 * a.halfWidth), sy = h / (a.ground - a.top);
  const float cx = w / 2.0f, cy = (a.springY - a.top) * sy;
  const float inner = a.span * sx, outer = (a.span + a.ring) * sx;
  constexpr int kStones = 11;
  Surface s(w, h);
  Ashlar(s, 20, 30, 60, false, seed);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float r = std::hypot(px - cx, py - cy);
      if (py < cy && r >= inner && r < outer) {
        const float angle = std::atan2(cy - py, px - cx);
        const float stone = angle / (kPi / kStones);
        const int index = static_cast<int>(stone);
        const float joint = std::min({(stone - index) * r * kPi / kStones, (index + 1 - stone) * r * kPi / kStones,
                                      r - inner, outer - r});
        s.relief.At(x, y) = 1.1f * SmoothStep(0.0f, 3.0f, joint);
        s.albedo.At(x, y) = index % 2 == 0 ? 1.05f : 0.55f;
      } else if (std::fabs(py - cy) < 5 && std::fabs(px - cx) > inner) {
        s.relief.At(x, y) = 1.3f;  // impost
      } else if (py < 18) {
        s.relief.At(x, y) = py < 6 ? 1.4f : 1.2f - 0.3f * (py - 6) / 12;  // string course
      }
    }
  }
  GreyImage picture = Light(s, 0.06f);
  LedgeShadows(picture, 22, 8);
  Streaks(picture, {}, 0.4f, seed + 2);
  Damp(picture, 0.3f, seed + 3);
  return picture;
}

GreyImage Paint(Material material) {
  switch (material) {
    case Material::LancetBay: return LancetBay(1101);
    case Material::PlainBay: return PlainBay(1102);
    case Material::BelfryBay: return BelfryBay(1103);
    case Material::Roof: return Roof(1104);
    case Material::Cornice: return Cornice(1105);
    case Material::Corbel: return Corbels(1106);
    case Material::Voussoir: return Block(1.0f, 1.0f, 1107);
    case Material::DarkVoussoir: return Block(0.55f, 1.0f, 1112);
    case Material::Intrados: return Block(0.8f, 0.75f, 1108);
    case Material::DarkIntrados: return Block(0.45f, 0.75f, 1113);
    case Material::Soffit: return Block(0.6f, 0.6f, 1109);
    case Material::Ledge: return Ledge(1110);
    case Material::Water: return Water(1111);
    case Material::ArcadeBay: return ArcadeBay(1114);
  }
  return {};
}

// Levels above the knee rise at half the rate: the glow of the middle of the scene roughly
// doubles what it falls on, and lit stone must not burn out to white.
float Compressed(float level) {
  constexpr float kKnee = 72.0f;
  return level < kKnee ? level : kKnee + 0.5f * (level - kKnee);
}

}  // namespace

GreyImage Scene1MapPicture() {
  GreyImage map(kAtlasSize, kAtlasSize, 40.0f);
  for (const Material material : scene1::kAllMaterials) {
    const GreyImage full = Paint(material);
    const scene1::MaterialCells cells = scene1::CellsOf(material);
    for (int tone = 0; tone < cells.tones; ++tone) {
      const float level = cells.tones == 1 ? 1.0f : scene1::ToneLevel(tone);
      for (int y = 0; y < cells.height; ++y)
        for (int x = 0; x < cells.width; ++x)
          map.At(cells.left + tone * cells.width + x, cells.top + y) = Compressed(level * full.At(x, y));
    }
  }
  return map;
}

}  // namespace hm::content
