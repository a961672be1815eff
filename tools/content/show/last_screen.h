// The closing picture ("lastscreen.frm", 640x352): the finale copies its rows 0..63 and
// 288..351 over the montage, so those two bands carry the last words inside the same
// ruled frame as the show's own bands. The rows between are not shown and stay black.
// The finale's palette darkens to nearly black, leaving only levels of about 250 and more
// visible at its end, so the words are set at full brightness and outlast the rules.
#pragma once

#include "kit/grey_image.h"

namespace hm::content {

GreyImage LastScreenPicture();

}  // namespace hm::content
