// The shared pieces of the show: loading screen and palette bitmap, glow table, closing
// picture, sky dome and the two sky maps.
#include "content_table.h"
#include "show/glow_table.h"
#include "show/last_screen.h"
#include "show/loading_screen.h"
#include "show/sky_dome.h"
#include "show/sky_maps.h"
#include "kit/text_formats.h"

namespace hm::content {

void AddSharedContent(ContentTable& table) {
  table.Entry("loadscreen.frm", [] { return ToBytes(LoadingScreenPicture()); });
  table.Entry("glower.geometry", [] { return GlowTableBytes(GlowPairs()); });
  table.Entry("lastscreen.frm", [] { return ToBytes(LastScreenPicture()); });
  table.Entry("scene1-sky.frm", [] { return ToBytes(Scene1SkyPicture()); });
  table.Entry("scene2-sky.frm", [] { return ToBytes(Scene2SkyPicture()); });
  table.File("demo.bmp", DemoBitmap);
  table.File("data/sky.obj", [] { return TextBytes(FormatSkyModel({SkyDome()})); });
}

}  // namespace hm::content
