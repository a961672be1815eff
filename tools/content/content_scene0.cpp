// Scene 0, the opening: the picture revealed by the sweeping band, its brighter core, and
// the scrolling mask (1280x176), here set with "tewsel team presents" so the middle rows
// show the picture only through the letters. Placeholders for the two pictures.
#include "content_table.h"
#include "grey_image.h"
#include "placeholders.h"
#include "text_render.h"

namespace hm::content {

namespace {

Bytes ScrollingMask() {
  GreyImage mask(1280, 176);
  const Font font(kGaramondRegular);
  DrawText(mask, font.Set("tewsel team presents", 118.0f, 0.02f), 640.0f, 118.0f, true, 255.0f, TextBlend::Lighten);
  return ToBytes(mask);
}

}  // namespace

void AddScene0Content(ContentTable& table) {
  table.Entry("scene0-sharp.frm", ScrollingMask);
  table.Entry("scene0-fuzz.frm", [] { return PlaceholderPicture(640, 352); });
  table.Entry("scene0-norm.frm", [] { return PlaceholderPicture(640, 352); });
}

}  // namespace hm::content
