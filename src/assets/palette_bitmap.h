// The loading screen's palette, read from the colour table of a Windows bitmap file.
#pragma once

#include "platform/display.h"

namespace hm::assets {

// The 3-3-2 colour cube used where the file gives no colours: red from bits 7..5, green
// from bits 4..2, blue from bits 1..0 of the index, each scaled to 0..255.
platform::Palette DefaultPalette();

// Reads "name": the 14-byte file header (not examined), the 40-byte information header,
// then 1024 bytes straight over the table. The first n entries (the header's used colours,
// or 2^bits when that is 0; none for more than 8 bits per pixel or a header whose size
// field is not 40) are turned from blue-green-red into red-green-blue; later entries keep
// the raw bytes read, and entries past the end of a short file keep the default palette.
// A null name, or a file that cannot be opened, gives the default palette.
platform::Palette LoadPaletteFromBitmap(const char* name);

}  // namespace hm::assets
