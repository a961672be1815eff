// The 47 pack entries the show reads, in the catalogue's load order: name, archive and
// kind, and the size each kind must have.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace hm::content {

enum class Pack { Graphics, Geometry };

enum class EntryKind {
  LoadingScreen,  // 640x480 picture
  FullPicture,    // 640x352 picture
  CaptionStrip,   // 640x64 picture
  StripSet,       // ten 640x64 pictures
  TextureMap,     // 2048x2048 map
  Mesh,           // TMesh record up to its last face in use
  Flare,          // the 256x256 image at the start of a flare record
  GlowTable,      // 225280 pairs of int32 offsets
};

struct PackEntry {
  std::string_view name;
  Pack pack;
  EntryKind kind;
};

inline constexpr int kPackEntryCount = 47;
const std::array<PackEntry, kPackEntryCount>& PackEntries();

// "graphics.pck" or "geometrys.pck".
std::string_view PackFileName(Pack pack);

// The size an entry of this kind must have; for a mesh, the most it may have (see EntryFits).
std::size_t EntrySize(EntryKind kind);

// Whether bytes are a valid entry of the kind: the exact size, or for a mesh a count of
// 0..13000 faces followed by exactly 88 bytes per face.
bool EntryFits(EntryKind kind, const std::vector<uint8_t>& bytes);

}  // namespace hm::content
