// Caption strips set in Garamond.
#include "kit/captions.h"

#include "content_error.h"
#include "kit/text_render.h"

namespace hm::content {

// Sets one line of Garamond on a strip and turns strips into entry bytes. CaptionStrip does both
// steps, while StripSet takes finished pictures, so each of the ten can have its own style.
GreyImage CaptionPicture(std::string_view text, const CaptionStyle& style) {
  const Font font(style.italic ? kGaramondItalic : kGaramondRegular);
  GreyImage strip(kStripWidth, kStripHeight);
  DrawText(strip, font.Set(text, style.emPixels, style.tracking), kStripWidth / 2.0f, style.baseline, true,
           style.level, TextBlend::Lighten);
  return strip;
}

Bytes CaptionStrip(std::string_view text, const CaptionStyle& style) { return ToBytes(CaptionPicture(text, style)); }

Bytes StripSet(const std::vector<GreyImage>& pictures) {
  // Checks the number of pictures but not their dimensions; EntryFits later expects 409600 bytes
  // in total.
  if (pictures.size() != 10) throw ContentError("a strip set needs ten pictures");
  Bytes bytes;
  for (const GreyImage& picture : pictures) {
    const Bytes one = ToBytes(picture);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

}  // namespace hm::content
