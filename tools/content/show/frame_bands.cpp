// Painting the framed bands: ground, rules, corner marks and lettering.
#include "show/frame_bands.h"

#include <algorithm>

#include "kit/text_render.h"

namespace hm::content {

namespace {

constexpr int kSideInset = 18;   // columns between the screen edge and the frame's sides
constexpr int kOuterInset = 9;   // rows between the screen edge and the outer rule
constexpr int kRuleGap = 3;      // between the two lines of the double rule
constexpr int kInnerInset = 6;   // rows between the picture and the inner rule

void HorizontalRule(GreyImage& picture, int y, int x0, int x1, float level) {
  for (int x = x0; x <= x1; ++x) picture.At(x, y) = level;
}

void VerticalRule(GreyImage& picture, int x, int y0, int y1, float level) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) picture.At(x, y) = level;
}

// A small lozenge, the frame's mark at the ends of the lettering.
void Lozenge(GreyImage& picture, float cx, float cy, float radius, float level) {
  for (int y = static_cast<int>(cy - radius) - 1; y <= static_cast<int>(cy + radius) + 1; ++y) {
    for (int x = static_cast<int>(cx - radius) - 1; x <= static_cast<int>(cx + radius) + 1; ++x) {
      const float d = std::abs(x - cx) + std::abs(y - cy);
      const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      float& v = picture.At(x, y);
      v += (level - v) * coverage;
    }
  }
}

}  // namespace

void PaintBand(GreyImage& picture, int top, BandSide side, std::string_view text, const BandStyle& style) {
  const int bottom = top + kBandHeight - 1;
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < picture.width; ++x) picture.At(x, y) = style.background;

  const int left = kSideInset, right = picture.width - 1 - kSideInset;
  // Rows counted from the band's outer edge (the screen edge) towards the picture.
  auto row = [&](int fromOuter) { return side == BandSide::Top ? top + fromOuter : bottom - fromOuter; };
  const int outer = kOuterInset, inner = kBandHeight - 1 - kInnerInset;

  HorizontalRule(picture, row(outer), left, right, style.rule);
  HorizontalRule(picture, row(outer + kRuleGap), left + kRuleGap, right - kRuleGap, style.rule * 0.7f);
  HorizontalRule(picture, row(inner), left + kRuleGap, right - kRuleGap, style.rule * 0.7f);
  // The frame's sides run on past the band towards the picture, as if behind it.
  VerticalRule(picture, left, row(outer), row(kBandHeight - 1), style.rule);
  VerticalRule(picture, right, row(outer), row(kBandHeight - 1), style.rule);
  VerticalRule(picture, left + kRuleGap, row(outer + kRuleGap), row(inner), style.rule * 0.7f);
  VerticalRule(picture, right - kRuleGap, row(outer + kRuleGap), row(inner), style.rule * 0.7f);

  const Font font(style.italic ? kGaramondItalic : kGaramondRegular);
  const TextLine line = font.Set(text, style.emPixels, style.tracking);
  const float middle = (row(outer + kRuleGap) + row(inner)) / 2.0f;
  const float baseline = middle + style.emPixels * 0.22f;  // x-height centred on the middle
  const float centre = picture.width / 2.0f;
  DrawText(picture, line, centre, baseline, true, style.text, TextBlend::Over);

  const float markOffset = line.advance / 2 + style.emPixels * 0.9f;
  Lozenge(picture, centre - markOffset, middle, 2.5f, style.rule);
  Lozenge(picture, centre + markOffset, middle, 2.5f, style.rule);
}

}  // namespace hm::content
