// The two sky maps, painted texel by texel from the direction each texel shows (see
// sky_dome.h for the layout): scene 1's "hollow sky", a heavy overcast broken by a bright
// rift with rays of light, over a dark mere; scene 2's "skyport" sky, an evening haze with
// a low sun towards +x over reflecting water (also the chrome object's environment map,
// and the sky of scenes 8 and b, whose rising light stands towards +x).
#pragma once

#include "kit/grey_image.h"

namespace hm::content {

GreyImage Scene1SkyPicture();
GreyImage Scene2SkyPicture();

}  // namespace hm::content
