// Scene 2's atlas (scene2-map.frm). Every material is painted once as a surface (relief and
// albedo, plus what shines by itself), lit from the upper left, and copied into its cells
// in the tones of ToneFor: facing the low sun the stone is warm and bright and the glass of
// the windows mirrors the sky; turned away it is dim and a few windows glow with lamps.
// Facade tiles repeat side by side and stacked, so their stone courses and noise tile.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/content_random.h"
#include "kit/noise.h"
#include "kit/shading.h"
#include "kit/smooth_step.h"
#include "scene2/layout.h"
#include "scene2/scene2.h"

namespace hm::content::scene2 {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMist = 150;  // the level of the haze over the water

float Mix(float a, float b, float t) { return a + (b - a) * t; }

// A surface before light: relief (0 joint .. 1 face, more where it stands proud), albedo
// (about 1 for clean stone), glass (1 where a window's pane is) and lamp (a window's glow).
struct Surface {
  Surface(int width, int height)
      : relief(width, height, 1.0f), albedo(width, height, 1.0f), glass(width, height), lamp(width, height) {}
  int Width() const { return relief.width; }
  int Height() const { return relief.height; }
  GreyImage relief, albedo, glass, lamp;
};

// Courses of ashlar `course` texels high, blocks between minBlock and maxBlock wide, joints
// of about two texels; every course starts and ends on a joint so the tile repeats.
void Ashlar(Surface& s, float course, float minBlock, float maxBlock, float variation, uint32_t seed) {
  ContentRandom random(seed);
  const int w = s.Width(), h = s.Height();
  const GreyImage grain = FbmImage(w, h, std::max(1, w / 32), seed + 1, {.octaves = 4});
  const GreyImage weather = FbmImage(w, h, std::max(1, w / 96), seed + 2, {.octaves = 3});
  for (float top = 0; top < h; top += course) {
    std::vector<float> joints{0.0f};
    float x = static_cast<float>(random.Between(0.3, 1.0)) * maxBlock;
    while (x < w - minBlock) {
      joints.push_back(x);
      x += static_cast<float>(random.Between(minBlock, maxBlock));
    }
    joints.push_back(static_cast<float>(w));
    for (size_t k = 0; k + 1 < joints.size(); ++k) {
      const float tone = 1.0f + variation * static_cast<float>(random.Between(-1.0, 1.0));
      for (int y = static_cast<int>(top); y < std::min(h, static_cast<int>(top + course)); ++y) {
        for (int px = static_cast<int>(joints[k]); px < std::min(w, static_cast<int>(std::ceil(joints[k + 1]))); ++px) {
          const float face =
              EdgeOcclusion(px + 0.5f - joints[k], y + 0.5f - top, joints[k + 1] - joints[k], course, 2.0f, 0.55f);
          s.relief.At(px, y) = face * (0.92f + 0.08f * grain.At(px, y));
          s.albedo.At(px, y) = tone * (0.94f + 0.08f * grain.At(px, y)) * (1.0f + 0.14f * weather.At(px, y));
        }
      }
    }
  }
}

// A window: jambs from the sill up to the springing and a round head, or a square top.
struct Window {
  float centre, halfWidth, head, sill;  // texels; head is the top of the jambs
  bool arched;
  float Distance(float x, float y) const {
    float d = std::max(std::fabs(x - centre) - halfWidth, std::max(head - y, y - sill));
    if (arched && y < head) d = std::min(d, std::max(std::hypot(x - centre, y - head) - halfWidth, y - head));
    return d;
  }
};

// Cuts a window: a sunk pane with glazing bars, a moulded surround `frame` wide, a sill
// that stands out; `lamp` is how much this one glows in the shade.
void CutWindow(Surface& s, const Window& w, float frame, float lamp) {
  const int x0 = std::max(0, static_cast<int>(w.centre - w.halfWidth - frame - 4));
  const int x1 = std::min(s.Width(), static_cast<int>(w.centre + w.halfWidth + frame + 5));
  const int y0 = std::max(0, static_cast<int>(w.head - w.halfWidth - frame - 2));
  const int y1 = std::min(s.Height(), static_cast<int>(w.sill + 0.7f * frame + 2));
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = x + 0.5f, py = y + 0.5f, d = w.Distance(px, py);
      if (d < 0) {
        const bool bar = std::fabs(px - w.centre) < 1.0f || std::fmod(py - w.head + 200.0f, 24.0f) < 1.5f;
        s.relief.At(x, y) = bar ? 0.3f : -0.6f;
        s.albedo.At(x, y) = bar ? 0.5f : 0.12f;
        s.glass.At(x, y) = bar ? 0.0f : SmoothStep(w.sill, w.head - w.halfWidth, py) * 0.6f + 0.4f;
        s.lamp.At(x, y) = bar ? 0.0f : lamp * (0.7f + 0.3f * SmoothStep(w.head - w.halfWidth, w.sill, py));
      } else if (d < frame) {
        s.relief.At(x, y) = 1.1f + 0.3f * std::sin(kPi * d / frame);
        s.albedo.At(x, y) = 1.04f;
      }
      if (py > w.sill && py < w.sill + 0.7f * frame && std::fabs(px - w.centre) < w.halfWidth + frame + 4) {
        s.relief.At(x, y) = 1.5f;
        s.albedo.At(x, y) = 1.08f;
      }
    }
  }
}

// A string course: a band standing proud across the tile from row `top`, `height` high.
void StringCourse(Surface& s, float top, float height) {
  for (int y = std::max(0, static_cast<int>(top)); y < std::min(s.Height(), static_cast<int>(top + height)); ++y) {
    const float t = (y + 0.5f - top) / height;
    for (int x = 0; x < s.Width(); ++x) {
      s.relief.At(x, y) = 1.3f + 0.25f * std::sin(kPi * t);
      s.albedo.At(x, y) = 1.05f - 0.2f * t;
    }
  }
}

// Grime washed down from every ledge (where relief stands proud) and damp streaks.
void Streaks(Surface& s, uint32_t seed) {
  const int w = s.Width(), h = s.Height();
  const GreyImage streaks = FbmImage(w, h, std::max(1, w / 10), seed, {.octaves = 3});
  for (int x = 0; x < w; ++x) {
    float dirt = 0;
    for (int pass = 0; pass < 2; ++pass) {  // twice round, so the tile's top carries its foot's grime
      for (int y = 0; y < h; ++y) {
        if (s.relief.At(x, y) > 1.25f) dirt = 1.0f;
        dirt *= 0.985f;
        if (pass == 1) s.albedo.At(x, y) *= 1.0f - 0.3f * dirt * (0.6f + 0.4f * streaks.At(x, y));
      }
    }
  }
}

// The picture at full light: relief shaded from the upper left, creases darkened.
GreyImage Lit(const Surface& s, float level) {
  GreyImage height = s.relief;
  for (float& v : height.pixels) v *= 40.0f;
  const GreyImage shade = ShadeHeightField(height, 1.0f, {-0.5f, -0.6f, 0.62f}, Edge::Wrap);
  const GreyImage cavity = CavityOcclusion(height, 3.0f, 0.5f, Edge::Wrap);
  GreyImage out(s.Width(), s.Height());
  for (size_t i = 0; i < out.pixels.size(); ++i)
    out.pixels[i] = level * s.albedo.pixels[i] * (0.45f + 0.75f * shade.pixels[i]) * cavity.pixels[i];
  return out;
}

// The three tones of a facade surface: glass mirrors the bright sky on the sunny side and
// shows lamps on the others.
GreyImage ToneOf(const Surface& s, const GreyImage& lit, int tone) {
  GreyImage out = lit;
  const float factor = ToneLevel(tone);
  const float lampShare = tone == 2 ? 0.0f : (tone == 1 ? 0.55f : 1.0f);
  for (size_t i = 0; i < out.pixels.size(); ++i) {
    const float sky = tone == 2 ? 150.0f * s.glass.pixels[i] : 20.0f * s.glass.pixels[i] * factor;
    out.pixels[i] = out.pixels[i] * factor + sky + 200.0f * lampShare * s.lamp.pixels[i];
  }
  return out;
}

// Haze over the water: the lowest rows of a tile fade into the mist.
void Mist(GreyImage& picture, float depth) {
  for (int y = 0; y < picture.height; ++y) {
    const float t = SmoothStep(picture.height - depth, static_cast<float>(picture.height), y + 0.5f) * 0.55f;
    for (int x = 0; x < picture.width; ++x) picture.At(x, y) = Mix(picture.At(x, y), kMist, t);
  }
}

void Paste(GreyImage& atlas, const GreyImage& picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) atlas.At(left + x, top + y) = picture.At(x, y);
}

// Paints a facade material's surface and pastes its three tones; `finish` touches each
// toned picture (tone given) before it goes in.
template <typename Finish>
void PasteTones(GreyImage& atlas, Material material, const Surface& s, float level, Finish finish) {
  const MaterialCells c = CellsOf(material);
  const GreyImage lit = Lit(s, level);
  for (int tone = 0; tone < c.tones; ++tone) {
    GreyImage picture = ToneOf(s, lit, tone);
    finish(picture, tone);
    Paste(atlas, picture, c.left + tone * c.width, c.top);
  }
}

// Two bays by two storeys of a facade tile: 128 texels a bay, 176 a storey.
constexpr float kBayTexels = 128, kStoreyTexels = 176;

// The windows of one storey (its floor at row `floor`), one per bay, bays `bay` wide.
void WindowRow(Surface& s, float floor, float bay, float halfWidth, float height, bool arched, float frame,
               uint32_t seed, float lampChance) {
  ContentRandom random(seed);
  for (int k = 0; k * bay < s.Width(); ++k) {
    const float sill = floor - 34 * bay / kBayTexels;
    const float lamp = random.Uniform() < lampChance ? static_cast<float>(random.Between(0.6, 1.0)) : 0.0f;
    CutWindow(s, {bay * (k + 0.5f), halfWidth, sill - height, sill, arched}, frame, lamp);
  }
}

// Tall arched windows between string courses; `repeats` times as many bays and storeys
// each way as a facade tile holds, drawn smaller.
Surface WindowsSurface(int repeats) {
  Surface s(256, 352);
  const float scale = 1.0f / repeats, storeyTexels = kStoreyTexels * scale;
  Ashlar(s, 22 * scale, 40 * scale, 90 * scale, 0.07f, 5101);
  for (int storey = 0; storey < 2 * repeats; ++storey) {
    const float floor = storeyTexels * (storey + 1);
    StringCourse(s, floor - 12 * scale, 12 * scale);
    WindowRow(s, floor - 12 * scale, kBayTexels * scale, 26 * scale, 86 * scale, true, 7 * scale, 5110 + storey, 0.3f);
  }
  Streaks(s, 5102);
  return s;
}

Surface PlainSurface() {
  Surface s(256, 352);
  Ashlar(s, 16, 24, 60, 0.12f, 5201);
  for (int storey = 0; storey < 2; ++storey)
    WindowRow(s, kStoreyTexels * (storey + 1), kBayTexels, 17, 56, false, 5, 5210 + storey, 0.35f);
  Streaks(s, 5202);
  return s;
}

// A water gate: a dark opening down past the tile's foot (the water), framed by a ring of
// stones `ring` wide, alternately lighter and darker, with joints between them.
void CutWaterGate(Surface& s, const Window& gate, float ring) {
  for (int y = 0; y < s.Height(); ++y) {
    for (int x = 0; x < s.Width(); ++x) {
      const float d = gate.Distance(x + 0.5f, y + 0.5f);
      if (d < 0) {
        s.relief.At(x, y) = -0.8f;
        s.albedo.At(x, y) = 0.06f + 0.05f * SmoothStep(gate.head, static_cast<float>(s.Height()), y + 0.5f);
      } else if (d < ring) {
        const float around = (std::atan2(y + 0.5f - gate.head, x + 0.5f - gate.centre) + kPi) * 4;
        const bool joint = around - std::floor(around) < 0.08f;
        s.relief.At(x, y) = joint ? 0.4f : 1.25f;
        s.albedo.At(x, y) = static_cast<int>(around) % 2 ? 1.08f : 1.0f;
      }
    }
  }
}

// The lowest two storeys: a rusticated water gate under each bay, a small window over it,
// and the waterline: dark weed at the foot, damp above it.
Surface PlinthSurface() {
  Surface s(256, 352);
  Ashlar(s, 29, 50, 110, 0.1f, 5301);
  for (int bay = 0; bay < 2; ++bay) CutWaterGate(s, {kBayTexels * (bay + 0.5f), 42, 352 - 100, 400, true}, 16);
  StringCourse(s, 150, 14);
  WindowRow(s, 150, kBayTexels, 17, 56, false, 5, 5310, 0.25f);
  const GreyImage weed = FbmImage(256, 352, 16, 5302, {.octaves = 4});
  for (int y = 0; y < 352; ++y) {
    for (int x = 0; x < 256; ++x) {
      const float waterline = 352 - 26 + 8 * weed.At(x, 10);
      const float damp = SmoothStep(230, 352, y + 0.5f);
      s.albedo.At(x, y) *= (1.0f - 0.45f * damp) * (y > waterline ? 0.35f : 1.0f);
    }
  }
  Streaks(s, 5303);
  return s;
}

// Courses of slates with rust and lichen, for slopes and spires.
Surface RoofSurface() {
  Surface s(256, 256);
  ContentRandom random(5401);
  const GreyImage lichen = FbmImage(256, 256, 6, 5402, {.octaves = 4});
  for (int y = 0; y < 256; ++y) {
    const int row = y / 14;
    const float shift = (row % 2) * 11.0f;
    for (int x = 0; x < 256; ++x) {
      const float along = std::fmod(x + shift, 22.0f), within = static_cast<float>(y % 14);
      s.relief.At(x, y) = (along < 1.5f ? 0.2f : 1.0f) * (0.6f + 0.4f * within / 14);
      s.albedo.At(x, y) = 0.62f * (1.0f + 0.18f * lichen.At(x, y)) *
                          (HashCell(static_cast<int>((x + shift) / 22), row, 5403) % 5 == 0 ? 0.85f : 1.0f);
    }
  }
  return s;
}

// The cornice: a fillet, a cyma catching the light, a row of dentils and the shadow below.
Surface CorniceSurface() {
  Surface s(256, 64);
  for (int y = 0; y < 64; ++y) {
    const float t = (y + 0.5f) / 64;
    for (int x = 0; x < 256; ++x) {
      float relief = 1.0f, albedo = 1.0f;
      if (t < 0.15f)
        relief = 1.6f;
      else if (t < 0.5f)
        relief = 1.6f - 0.9f * (t - 0.15f) / 0.35f, albedo = 1.05f;
      else if (t < 0.75f)
        relief = std::fmod(x + 0.5f, 16.0f) < 9 ? 1.3f : 0.4f, albedo = 0.9f;
      else
        relief = 0.6f, albedo = 0.45f + 0.5f * (t - 0.75f);
      s.relief.At(x, y) = relief;
      s.albedo.At(x, y) = albedo;
    }
  }
  return s;
}

// Flat tops: worn slabs with lichen and puddles of damp.
Surface LedgeSurface() {
  Surface s(256, 256);
  Ashlar(s, 64, 60, 120, 0.12f, 5501);
  const GreyImage lichen = FbmImage(256, 256, 8, 5502, {.octaves = 5});
  for (size_t i = 0; i < s.albedo.pixels.size(); ++i) s.albedo.pixels[i] *= 0.85f + 0.25f * lichen.pixels[i];
  return s;
}

// Undersides and inner faces: damp stone in deep shade.
Surface SoffitSurface() {
  Surface s(256, 256);
  Ashlar(s, 32, 40, 90, 0.15f, 5601);
  for (float& a : s.albedo.pixels) a *= 0.55f;
  return s;
}

// A painted wall face for a prism of `outline`, stretched over its bounds (the cell maps
// them): ashlar, a ring of voussoirs round the arch of radius `span` springing at
// `springY` about x = 0, a parapet band `parapet` deep along the top.
GreyImage ArchFace(int width, int height, const std::vector<Vec2>& outline, float span, float springY, float ring,
                   float parapet, uint32_t seed) {
  Vec2 low = outline.front(), high = outline.front();
  for (const Vec2& p : outline)
    low = {std::min(low.x, p.x), std::min(low.y, p.y)}, high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  Surface s(width, height);
  const float scaleX = width / (high.x - low.x), scaleY = height / (high.y - low.y);
  Ashlar(s, 40 * scaleY * 2.2f, 30, 80, 0.1f, seed);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float wx = low.x + (x + 0.5f) / scaleX, wy = low.y + (y + 0.5f) / scaleY;
      const float r = std::hypot(wx, wy - springY);
      if (wy < springY + 1 && r >= span && r < span + ring) {
        const float angle = std::atan2(springY - wy, wx);
        const int stone = static_cast<int>(std::floor(angle / kPi * 23));
        const float edge = std::fabs(std::fmod(angle / kPi * 23, 1.0f) - 0.5f);
        s.relief.At(x, y) = (edge > 0.44f || r < span + 12 || r > span + ring - 12) ? 0.3f : 1.25f;
        s.albedo.At(x, y) = stone % 2 ? 1.08f : 0.82f;
      }
      if (wy < low.y + parapet) {
        const float t = (wy - low.y) / parapet;
        const bool baluster = t > 0.25f && t < 0.8f && std::fmod(wx - low.x, 60.0f) > 30;
        s.relief.At(x, y) = t < 0.25f ? 1.5f : (baluster ? 1.3f : (t < 0.8f ? 0.2f : 1.5f));
        s.albedo.At(x, y) = t < 0.8f && t > 0.25f && !baluster ? 0.35f : 1.05f;
      }
    }
  }
  Streaks(s, seed + 7);
  return ToneOf(s, Lit(s, 170.0f), 1);
}

// The canal's water: long ripples across the view, sky glints and dark troughs; `calm`
// stills it towards its own mean tone (the open mere, seen far off). Tiles.
GreyImage WaterPicture(int size, float calm, uint32_t seed) {
  GreyImage picture(size, size);
  const GreyImage swell = FbmImage(size, size, 4, seed, {.octaves = 3});
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) / size, v = static_cast<float>(y) / size;
      const float ripple = TileableFbm(u * 3, v * 36, {3, 36}, seed + 1, {.octaves = 4, .gain = 0.55f});
      const float glint = std::pow(std::max(0.0f, ripple), 3.0f);
      picture.At(x, y) = Mix(78.0f + 26.0f * swell.At(x, y) + 30.0f * ripple + 260.0f * glint, 84.0f, calm);
    }
  }
  return picture;
}

}  // namespace

GreyImage SceneryMap() {
  GreyImage atlas(kAtlasSize, kAtlasSize, 60.0f);
  auto none = [](GreyImage&, int) {};
  auto misty = [](GreyImage& picture, int) { Mist(picture, 110); };
  auto hazy = [](GreyImage& picture, int tone) {
    for (float& v : picture.pixels) v = Mix(v, kMist - 18.0f * (2 - tone), 0.62f);
  };
  PasteTones(atlas, Material::Plinth, PlinthSurface(), 180.0f, misty);
  PasteTones(atlas, Material::Windows, WindowsSurface(1), 180.0f, none);
  PasteTones(atlas, Material::Plain, PlainSurface(), 172.0f, none);
  PasteTones(atlas, Material::Roof, RoofSurface(), 170.0f, none);
  PasteTones(atlas, Material::Cornice, CorniceSurface(), 180.0f, none);
  PasteTones(atlas, Material::Ledge, LedgeSurface(), 170.0f, none);
  PasteTones(atlas, Material::Soffit, SoffitSurface(), 170.0f, none);
  PasteTones(atlas, Material::Hazy, WindowsSurface(kHazyRepeats), 170.0f, hazy);

  const MaterialCells bridge = CellsOf(Material::BridgeFace);
  Paste(atlas, ArchFace(bridge.width, bridge.height, BridgeOutline(), kCanalHalfWidth, kBridgeSpring, 130, 260, 5701),
        bridge.left, bridge.top);
  const MaterialCells gate = CellsOf(Material::GateFace);
  Paste(atlas, ArchFace(gate.width, gate.height, GateOutline(), kGateOpening, kGateSpring, 220, 300, 5801), gate.left,
        gate.top);
  const MaterialCells water = CellsOf(Material::Water);
  Paste(atlas, WaterPicture(water.width, 0.0f, 5901), water.left, water.top);
  const MaterialCells far = CellsOf(Material::FarWater);
  Paste(atlas, WaterPicture(far.width, 0.6f, 5902), far.left, far.top);
  return atlas;
}

}  // namespace hm::content::scene2
