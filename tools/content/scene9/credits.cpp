// Scene 9's words: the ten credit pictures (scene9-gr.frm) and the caption. The show lays
// each picture over the turning stair, replacing the picture wherever a byte is not 0, so
// every line of type sits in a thin black outline of its own that keeps it readable over
// lit stone; what is neither type nor outline stays 0.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "kit/captions.h"
#include "kit/text_render.h"
#include "scene9/scene9.h"

namespace hm::content::scene9 {

namespace {

// One picture: a small italic line naming the part, over a larger line of names.
struct Credit {
  std::string_view role;
  std::string_view names;
};

constexpr std::array<Credit, 10> kCredits = {{
    {"tewsel team presents", "hollowmere"},
    {"code", "quillwright \u00b7 fenmarrow"},
    {"engine & tools", "brindlecote"},
    {"graphics & textures", "ottoline \u00b7 sablewick"},
    {"music", "lowmist"},
    {"words & direction", "ashby reedling"},
    {"greetings to", "brackwater union \u00b7 nine herons \u00b7 saltglass"},
    {"greetings to", "lanternfish \u00b7 umber choir \u00b7 mossgate"},
    {"and to", "quietkeel \u00b7 pellmoor crew \u00b7 hearthwick \u00b7 slatefall"},
    {"thank you for watching", "see you by the water"},
}};

constexpr float kRoleEm = 15, kRoleBaseline = 24, kRoleLevel = 165;
constexpr float kNamesEm = 26, kNamesBaseline = 46, kNamesLevel = 232;
constexpr float kOutlineRadius = 2.2f;  // pixels
constexpr float kOutlineLevel = 3;      // nearly black, but not 0 (0 shows the stair)

// Every pixel within radius of one the type touches.
GreyImage Outline(const GreyImage& coverage, float radius) {
  const int reach = static_cast<int>(std::ceil(radius));
  GreyImage mask(coverage.width, coverage.height);
  for (int y = 0; y < coverage.height; ++y)
    for (int x = 0; x < coverage.width; ++x) {
      if (coverage.At(x, y) <= 0.02f) continue;
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const int px = x + dx, py = y + dy;
          if (dx * dx + dy * dy > radius * radius || px < 0 || py < 0 || px >= mask.width || py >= mask.height) continue;
          mask.At(px, py) = 1;
        }
    }
  return mask;
}

GreyImage CreditPicture(const Credit& credit, const Font& roman, const Font& italic) {
  GreyImage type(kStripWidth, kStripHeight);
  DrawText(type, italic.Set(credit.role, kRoleEm, 0.08f), kStripWidth / 2.0f, kRoleBaseline, true, kRoleLevel,
           TextBlend::Lighten);
  DrawText(type, roman.Set(credit.names, kNamesEm, 0.05f), kStripWidth / 2.0f, kNamesBaseline, true, kNamesLevel,
           TextBlend::Lighten);
  const GreyImage outline = Outline(type, kOutlineRadius);
  GreyImage picture(kStripWidth, kStripHeight);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    if (outline.pixels[i] > 0) picture.pixels[i] = std::max(kOutlineLevel, type.pixels[i]);
  return picture;
}

}  // namespace

std::vector<GreyImage> CreditPictures() {
  const Font roman(kGaramondRegular), italic(kGaramondItalic);
  std::vector<GreyImage> pictures;
  for (const Credit& credit : kCredits) pictures.push_back(CreditPicture(credit, roman, italic));
  return pictures;
}

GreyImage StairCaption() {
  return CaptionPicture("the winding stair", {.emPixels = 19.0f, .tracking = 0.1f, .baseline = 56.0f,
                                                           .level = 190.0f, .italic = true});
}

}  // namespace hm::content::scene9
