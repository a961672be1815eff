// The pack archives: ZIP files ("graphics.pck", "geometrys.pck") whose entries are unpacked
// whole, byte for byte, into fixed buffers.
#pragma once

#include <cstddef>

namespace hm::assets {

// Unpacks one entry of a ZIP archive into destination, from its first byte on. Each call
// stands alone: it opens the archive, reads the entry and closes the archive again. On
// success the entry's bytes stand at the start of destination and nothing else has changed;
// on any failure (no archive, no such entry, an entry longer than capacity, damaged data)
// destination is left exactly as it was and one warning names the archive and entry; a
// missing archive is reported once, however many entries are asked of it. entrySize, when
// given, receives the number of bytes written. Returns whether the entry was unpacked.
bool Unpack(const char* archive, const char* entry, void* destination, size_t capacity, size_t* entrySize = nullptr);

}  // namespace hm::assets
