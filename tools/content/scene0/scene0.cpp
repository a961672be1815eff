// Scene 0, the opening: the mere at dusk revealed by the sweeping band (scene0-norm), its
// brighter, softer core (scene0-fuzz), and the scrolling mask strip (scene0-sharp, 1280x176)
// set with "TEWSEL TEAM", so the middle rows show the picture only through the letters: a
// scroller made of light. "presents" stands still on the water below it.
//
// The scene keeps 900/1024 of the last frame and the strip moves 10 columns a frame, so what
// shows of the strip is its running average over some 80 columns: type reads only when its
// letters are about a hundred columns wide, with heavy strokes and long horizontal arms.
// Hence two words of heavy capitals in the strip, and the third word set in the picture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/content_random.h"
#include "content_table.h"
#include "kit/grey_image.h"
#include "kit/noise.h"
#include "kit/text_render.h"
#include "kit/smooth_step.h"

namespace hm::content {

namespace {

constexpr int kWidth = 640, kHeight = 352;  // the work buffer
constexpr float kHorizon = 186.0f;          // row of the far shore's waterline
constexpr float kSunX = 352.0f;             // column where the sun went down; the light path lies below it
constexpr int kMaskTop = 88, kMaskRows = 176, kMaskWidth = 1280;

float Mix(float a, float b, float t) { return a + (b - a) * t; }

// One tower of the far shore, in pixels: its body, and what crowns it.
enum class Crown { Spire, Battlements, Broken, Dome };
struct Tower {
  float centre;     // column
  float halfWidth;  // of the body
  float height;     // of the body, rows above the horizon
  Crown crown;
};

// The skyline of one layer: for each column, how many rows above the horizon the towers
// reach (0: open sky), with anti-aliased sides. Tall towers step in once above their body.
std::vector<float> Skyline(const std::vector<Tower>& towers) {
  std::vector<float> heights(kWidth, 0.0f);
  for (const Tower& tower : towers) {
    const bool stepped = tower.height > 40.0f;
    const float w = tower.halfWidth, upper = stepped ? 0.62f * w : w;
    const float body = stepped ? 0.72f * tower.height : tower.height;
    for (int x = 0; x < kWidth; ++x) {
      const float d = std::abs(x - tower.centre);
      float top = tower.height;
      switch (tower.crown) {
        case Crown::Spire:  // a needle spire between corner pinnacles
          top += std::max(0.0f, 3.4f * upper * (1 - d / (0.75f * upper)));
          if (d > 0.7f * upper && d < upper) top += 0.5f * upper * (1 - (upper - d) / (0.3f * upper));
          break;
        case Crown::Battlements:
          top += (static_cast<int>(std::floor((x - tower.centre) / 3.0f)) & 1) ? 3.0f : 0.0f;
          break;
        case Crown::Broken:  // a ragged top, fallen away to one side
          top -= 0.3f * tower.height * std::max(0.0f, (x - tower.centre) / upper) +
                 3.0f * static_cast<float>(HashCell(x, 0, static_cast<uint32_t>(tower.centre)) % 3);
          break;
        case Crown::Dome:
          top += 0.9f * upper * std::sqrt(std::max(0.0f, 1 - (d / upper) * (d / upper)));
          break;
      }
      const float inUpper = std::clamp(upper + 0.5f - d, 0.0f, 1.0f);
      const float inBody = std::clamp(w + 0.5f - d, 0.0f, 1.0f);
      heights[x] = std::max({heights[x], top * inUpper, body * inBody});
    }
  }
  return heights;
}

// Random towers for a layer.
std::vector<Tower> Towers(uint64_t seed, int count, float minHeight, float maxHeight, float maxHalfWidth) {
  ContentRandom random(seed);
  std::vector<Tower> towers;
  for (int k = 0; k < count; ++k) {
    Tower tower;
    tower.centre = static_cast<float>(random.Between(-20, kWidth + 20));
    tower.halfWidth = static_cast<float>(random.Between(2.5, maxHalfWidth));
    tower.height = static_cast<float>(random.Between(minHeight, maxHeight));
    tower.crown = static_cast<Crown>(random.Below(4));
    towers.push_back(tower);
  }
  return towers;
}

// A lit window in a near tower: a small upright slit, its bottom `height` rows above the horizon.
struct Window {
  int column;
  float height;
  float level;
};

std::vector<Window> Windows(const std::vector<Tower>& towers) {
  ContentRandom random(107);
  std::vector<Window> windows;
  for (const Tower& tower : towers) {
    const int count = 1 + random.Below(3);
    for (int k = 0; k < count; ++k) {
      const float across = static_cast<float>(random.Between(-0.5, 0.5)) * tower.halfWidth;
      windows.push_back({static_cast<int>(std::lround(tower.centre + across)),
                         static_cast<float>(random.Between(12, 0.65 * tower.height)),
                         static_cast<float>(random.Between(70, 150))});
    }
  }
  return windows;
}

// The near towers, placed for the composition: tall spires whose tips stand in the unmasked
// top rows and whose reflections reach the bottom rows.
const std::vector<Tower>& NearTowers() {
  static const std::vector<Tower> towers = {
      {104, 16, 136, Crown::Spire},  {166, 10, 112, Crown::Battlements}, {24, 13, 120, Crown::Broken},
      {262, 7, 100, Crown::Spire},   {448, 14, 124, Crown::Spire},       {502, 9, 104, Crown::Broken},
      {600, 18, 96, Crown::Dome}};
  return towers;
}

// The mere at dusk, seen from the water: a sky of lit cloud bands over the afterglow, the
// towers of the far shore rising from a bank of glowing mist, all of it mirrored in still
// water. The mist fills the middle rows with light, so the letters of the mask show bright.
class DuskMere {
 public:
  DuskMere()
      : far_(Skyline(Towers(101, 24, 60, 110, 8))),
        middle_(Skyline(Towers(102, 14, 80, 130, 10))),
        near_(Skyline(NearTowers())),
        windows_(Windows(NearTowers())) {}

  // The sky alone at (x, y), y above the horizon.
  float Sky(float x, float y) const {
    const float t = std::clamp(y / kHorizon, 0.0f, 1.0f);
    const float above = std::max(0.0f, kHorizon - y);
    const float fromSun = std::abs(x - kSunX);
    float sky = 20.0f + 50.0f * std::pow(t, 1.8f);
    sky += (40.0f + 60.0f * std::exp(-fromSun / 200.0f)) * std::exp(-above / 60.0f);  // the afterglow

    // Bands of cloud on a plane above, thinning towards the horizon; lit from below on the
    // sun's side, dark against the afterglow low down.
    const float depth = 260.0f / (std::max(1.0f, above) + 18.0f);
    const float fbm = TileableFbm(8.0f + (x - 320.0f) / 300.0f * depth, depth * 1.6f, {64, 64}, 103, {.octaves = 6});
    const float density = SmoothStep(0.05f, 0.55f, fbm + 0.35f - 0.8f * t);
    const float lit = 56.0f + 100.0f * std::exp(-fromSun / 240.0f) * (1.0f - 0.5f * t);
    const float cloud = Mix(lit, 0.55f * sky, SmoothStep(0.45f, 0.9f, t));
    return Mix(sky, cloud, density);
  }

  // The light of the mist at (x, y): brightest low down below the sun, with slow layers.
  static float MistLight(float x, float y) {
    const float sun = std::exp(-std::abs(x - kSunX) / 160.0f) * std::exp(-std::abs(y - kHorizon) / 90.0f);
    const float layers = TileableFbm(x / 220.0f, y / 16.0f, {64, 64}, 110, {.octaves = 4});
    return (140.0f + 100.0f * sun) * (0.9f + 0.1f * layers);
  }

  // How thick the mist bank is at (x, y): 1 near the waterline, thinning upward (and
  // downward over the water) into billows and wisps.
  static float Mist(float x, float y) {
    const float billows = TileableFbm(x / 80.0f, y / 22.0f, {64, 64}, 104, {.octaves = 5});
    const float fromWaterline = y < kHorizon ? (kHorizon - y) / kMistAbove : (y - kHorizon) / kMistBelow;
    return SmoothStep(1.0f, 0.5f, fromWaterline + 0.3f * billows);
  }

  // Sky, towers and mist at (x, y) above the horizon.
  float Above(float x, float y) const {
    const int column = std::clamp(static_cast<int>(std::lround(x)), 0, kWidth - 1);
    const float height = kHorizon - y;
    const float sky = Sky(x, y);
    const float stone = 0.85f + 0.15f * TileableFbm(x / 6.0f, y / 40.0f, {64, 64}, 108, {.octaves = 3});
    float v = sky;
    v = Mix(v, Mix(sky, 80.0f, 0.5f), Cover(far_, column, height));
    v = Mix(v, 46.0f * stone, Cover(middle_, column, height));
    // The near towers, their edges towards the sun caught by the afterglow.
    const float near = Cover(near_, column, height);
    const int towardSun = std::clamp(column + (x < kSunX ? 2 : -2), 0, kWidth - 1);
    const float rim = near * (1.0f - Cover(near_, towardSun, height));
    v = Mix(v, 20.0f * stone + 30.0f * rim, near);
    if (near >= 1.0f) v = std::max(v, WindowLight(column, height));
    return Mix(v, MistLight(x, y), Mist(x, y));
  }

  float Water(float x, float y) const {
    const float below = y - kHorizon;
    // Ripples on the water's plane: long, low swells, flattened by distance.
    const float distance = 300.0f / (below + 3.0f);
    const float across = (x - 320.0f) / 320.0f * distance;
    const float swell = TileableFbm(across * 0.25f, distance * 1.1f, {64, 64}, 105, {.octaves = 4});
    const float glint = TileableFbm(across * 0.9f, distance * 5.0f, {64, 64}, 106, {.octaves = 3});
    const float rx = x + swell * (0.5f + below * 0.04f);
    const float ry = kHorizon - 1.0f - below + swell * 0.8f;
    const float fresnel = Mix(0.85f, 0.5f, SmoothStep(0.0f, 170.0f, below));
    float v = 6.0f + fresnel * Above(rx, ry) + 7.0f * glint;
    // The light path under the sun: broken glints widening towards the viewer.
    const float path = std::exp(-std::pow((x - kSunX) / (8.0f + 0.5f * below), 2.0f));
    v += path * 120.0f * SmoothStep(0.0f, 0.6f, glint);
    return Mix(v, MistLight(x, y), Mist(x, y));
  }

  GreyImage Picture() const {
    GreyImage picture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        float v = fy < kHorizon ? Above(fx, fy) : Water(fx, fy);
        const float dx = (fx - 330.0f) / 330.0f, dy = (fy - 176.0f) / 176.0f;
        v *= 1.0f - 0.22f * dx * dx - 0.25f * dy * dy;
        picture.At(x, y) = v;
      }
    }
    return picture;
  }

 private:
  static constexpr float kMistAbove = 104.0f, kMistBelow = 72.0f;  // rows from the waterline to the bank's edge

  static float Cover(const std::vector<float>& skyline, int column, float height) {
    return std::clamp(skyline[column] - height + 0.5f, 0.0f, 1.0f);
  }

  float WindowLight(int column, float height) const {
    for (const Window& window : windows_)
      if (std::abs(column - window.column) <= 1 && height >= window.height && height < window.height + 5) return window.level;
    return 0.0f;
  }

  std::vector<float> far_, middle_, near_;
  std::vector<Window> windows_;
};

// The picture revealed by the band: the mere, with "presents" written small in light on
// the water below the scroller, where no mask hides it.
GreyImage Revealed() {
  GreyImage picture = DuskMere().Picture();
  const Font italic(kGaramondItalic);
  DrawText(picture, italic.Set("presents", 44.0f, 0.08f), 330.0f, 306.0f, true, 200.0f, TextBlend::Lighten);
  return picture;
}

// The brighter, softer copy for the band's core: the picture softened, with a wide glow
// round its lights (the afterglow, the lit clouds, the light path, the word on the water).
// The masked middle rows get little of it, so the letters still read through the core.
GreyImage Fuzz() {
  const GreyImage revealed = Revealed();
  GreyImage lights = revealed;
  for (float& v : lights.pixels) v = std::max(0.0f, v - 110.0f) * 1.6f;
  const GreyImage soft = Blur(revealed, 5.0f, Edge::Clamp);
  const GreyImage glow = Blur(lights, 14.0f, Edge::Clamp);
  GreyImage fuzz(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    const float row = static_cast<float>(y);
    const float middle = SmoothStep(kMaskTop - 10.0f, kMaskTop + 30.0f, row) *
                         (1 - SmoothStep(kMaskTop + kMaskRows - 30.0f, kMaskTop + kMaskRows + 10.0f, row));
    const float gain = Mix(1.0f, 0.15f, middle);
    for (int x = 0; x < kWidth; ++x) fuzz.At(x, y) = gain * (0.45f * soft.At(x, y) + glow.At(x, y));
  }
  return fuzz;
}

// Grows the bright parts of a picture by radius pixels (a round max filter): heavier type.
GreyImage Embolden(const GreyImage& image, float radius, Edge edge) {
  const int reach = static_cast<int>(std::ceil(radius));
  GreyImage bold(image.width, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      float brightest = 0.0f;
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
          if (dx * dx + dy * dy <= radius * radius) brightest = std::max(brightest, image.AtEdge(x + dx, y + dy, edge));
      bold.At(x, y) = brightest;
    }
  }
  return bold;
}

// The mask strip: heavy, soft-edged capitals that let the light through, dark between them;
// its top and bottom rows open softly onto the picture above and below. The strip wraps
// round, so the gap after "TEAM" is the space before "TEWSEL".
GreyImage ScrollingMask() {
  GreyImage type(kMaskWidth, kMaskRows);
  const Font font(kDejaVuSans);
  DrawText(type, font.Set("TEWSEL TEAM", 150.0f, 0.04f), kMaskWidth / 2.0f, 139.0f, true, 255.0f,
           TextBlend::Lighten);
  GreyImage mask = Blur(Embolden(type, 3.0f, Edge::Wrap), 2.0f, Edge::Wrap);
  for (int y = 0; y < kMaskRows; ++y) {
    const float row = static_cast<float>(y);
    const float open = std::max(SmoothStep(40.0f, 0.0f, row), SmoothStep(kMaskRows - 36.0f, kMaskRows - 1.0f, row));
    for (int x = 0; x < kMaskWidth; ++x) mask.At(x, y) = std::max(mask.At(x, y), Mix(8.0f, 255.0f, open));
  }
  return mask;
}

}  // namespace

void AddScene0Content(ContentTable& table) {
  table.Entry("scene0-sharp.frm", [] { return ToBytes(ScrollingMask()); });
  table.Entry("scene0-fuzz.frm", [] { return ToBytes(Fuzz()); });
  table.Entry("scene0-norm.frm", [] { return ToBytes(Revealed()); });
}

}  // namespace hm::content
