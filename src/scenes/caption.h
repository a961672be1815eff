// Caption strips: a 640x64 picture added onto the bottom 64 rows of the WorkBuffer.
#pragma once

#include "scenes/show_assets.h"

namespace hm::scenes {

inline constexpr int CaptionFirstRow = 288;  // strip row r lands on WorkBuffer row 288 + r

// Adds strip rows firstStripRow..63 (row r onto WorkBuffer row 288 + r): a strip pixel of 0
// is transparent; otherwise the work pixel becomes the sum, or 253 when the sum exceeds 253.
void AddCaption(const TCaptionStrip& strip, int firstStripRow = 0);

}  // namespace hm::scenes
