// The pack entry list and the sizes of its kinds.
#include "content_registry.h"

#include <cstring>

#include "engine/mesh.h"

namespace hm::content {

// Holds the catalogue that fixes which entries exist, their order inside each archive and the byte
// count each must have. PackEntries gives the rows, and a row's kind leads to its size through
// EntrySize. EntryFits is the test for finished bytes: it compares fixed-size kinds with EntrySize
// and works out a mesh's length from the face count the mesh itself carries.
const std::array<PackEntry, kPackEntryCount>& PackEntries() {
  using enum EntryKind;
  constexpr Pack G = Pack::Graphics, M = Pack::Geometry;
  // Built on the first call and shared from then on, so the returned reference stays valid. A
  // surplus row does not compile, but a missing one does and leaves a last entry with an empty
  // name.
  static const std::array<PackEntry, kPackEntryCount> entries{{
      {"loadscreen.frm", G, LoadingScreen},    {"glower.geometry", M, GlowTable},
      {"lastscreen.frm", G, FullPicture},      {"scene1.geometry", M, Mesh},
      {"scene1-map.frm", G, TextureMap},       {"scene1-sky.frm", G, TextureMap},
      {"scene1-hollowsky.frm", G, CaptionStrip}, {"scene2.geometry", M, Mesh},
      {"scene2-map.frm", G, TextureMap},       {"scene2-sky.frm", G, TextureMap},
      {"scene2-skyport.frm", G, CaptionStrip}, {"scene4.geometry", M, Mesh},
      {"scene4add.geometry", M, Mesh},         {"scene4-map.frm", G, TextureMap},
      {"scene4-mapadd.frm", G, TextureMap},    {"scene4-text.frm", G, CaptionStrip},
      {"scene7-flare.frm", G, Flare},          {"scene7-map1.frm", G, TextureMap},
      {"scene7-map2.frm", G, TextureMap},      {"scene7-map3.frm", G, TextureMap},
      {"scene71.geometry", M, Mesh},           {"scene72.geometry", M, Mesh},
      {"scene73.geometry", M, Mesh},           {"scene7-text.frm", G, CaptionStrip},
      {"scene8-map.frm", G, TextureMap},       {"scene8-mapadd.frm", G, TextureMap},
      {"scene8add.geometry", M, Mesh},         {"scene8.geometry", M, Mesh},
      {"scene8-text.frm", G, CaptionStrip},    {"scene9-map.frm", G, TextureMap},
      {"scene9.geometry", M, Mesh},            {"scene9-text.frm", G, CaptionStrip},
      {"scene9-gr.frm", G, StripSet},          {"scenea-flare.frm", G, Flare},
      {"scenea-map1.frm", G, TextureMap},      {"scenea1.geometry", M, Mesh},
      {"scenea-map2.frm", G, TextureMap},      {"scenea2.geometry", M, Mesh},
      {"scenea-text.frm", G, CaptionStrip},    {"sceneb-map.frm", G, TextureMap},
      {"sceneb.geometry", M, Mesh},            {"sceneb-mapv.frm", G, TextureMap},
      {"scenebv.geometry", M, Mesh},           {"scenebc.geometry", M, Mesh},
      {"scene0-sharp.frm", G, FullPicture},    {"scene0-fuzz.frm", G, FullPicture},
      {"scene0-norm.frm", G, FullPicture},
  }};
  return entries;
}

std::string_view PackFileName(Pack pack) { return pack == Pack::Graphics ? "graphics.pck" : "geometrys.pck"; }

std::size_t EntrySize(EntryKind kind) {
  switch (kind) {
    case EntryKind::LoadingScreen: return 640 * 480;
    case EntryKind::FullPicture: return 640 * 352;
    case EntryKind::CaptionStrip: return 640 * 64;
    case EntryKind::StripSet: return 10 * 640 * 64;
    case EntryKind::TextureMap: return 2048 * 2048;
    case EntryKind::Mesh: return sizeof(engine::TMesh);
    case EntryKind::Flare: return 256 * 256;
    // One pair for each pixel of a 640x352 picture, two int32 per pair: 1802240 bytes.
    case EntryKind::GlowTable: return 225280 * 8;
  }
  return 0;
}

// A mesh is stored only up to its last used face, so its size varies: 0 faces take 4 bytes and 2
// faces take 4 + 2 * 88 = 180.
bool EntryFits(EntryKind kind, const std::vector<uint8_t>& bytes) {
  if (kind != EntryKind::Mesh) return bytes.size() == EntrySize(kind);
  if (bytes.size() < 4) return false;
  int32_t count = 0;
  // Copied out because a byte buffer cannot portably be read through an int32_t pointer; the count
  // is taken in the machine's own byte order.
  std::memcpy(&count, bytes.data(), 4);
  // The range is tested before the multiplication, since a negative count cast to size_t would
  // become huge.
  return count >= 0 && count <= engine::MaxFaces &&
         bytes.size() == 4 + sizeof(engine::TMeshFace) * static_cast<std::size_t>(count);
}

}  // namespace hm::content
