// Fuzz target: the catalogue over a mesh archive of arbitrary entries. The input is a list
// of (entry, length, bytes) records; each becomes an entry of geometrys.pck under one of
// the catalogue's mesh names (or the glow table), of any size and content, and the whole
// catalogue is then loaded from the scratch folder.
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "fuzz_support.h"

namespace {

constexpr const char* EntryNames[] = {
    "glower.geometry",  "scene1.geometry",  "scene2.geometry",  "scene4.geometry",  "scene4add.geometry",
    "scene71.geometry", "scene72.geometry", "scene73.geometry", "scene8.geometry",  "scene8add.geometry",
    "scene9.geometry",  "scenea1.geometry", "scenea2.geometry", "sceneb.geometry",  "scenebv.geometry",
    "scenebc.geometry",
};
constexpr size_t EntryCount = sizeof EntryNames / sizeof EntryNames[0];

struct Entry {
  const char* name;
  std::string bytes;
};

std::vector<Entry> SplitEntries(const uint8_t* data, size_t size) {
  std::vector<Entry> entries;
  size_t at = 0;
  while (at + 3 <= size) {
    const char* name = EntryNames[data[at] % EntryCount];
    const size_t length = data[at + 1] | (data[at + 2] << 8);
    at += 3;
    const size_t taken = std::min(length, size - at);
    entries.push_back({name, std::string(reinterpret_cast<const char*>(data + at), taken)});
    at += taken;
  }
  return entries;
}

void WriteArchive(const std::string& path, const std::vector<Entry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return;
  for (const Entry& entry : entries) {
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    if (zip_file_add(archive, entry.name, source, ZIP_FL_OVERWRITE) < 0) zip_source_free(source);
  }
  zip_close(archive);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  hm::fuzz::QuietReports();
  // The catalogue reads geometrys.pck from the working folder: the scratch folder.
  static const std::filesystem::path archive = [] {
    std::filesystem::current_path(hm::fuzz::ScratchFolder());
    return hm::fuzz::ScratchFolder() / "geometrys.pck";
  }();
  WriteArchive(archive.string(), SplitEntries(data, size));
  hm::assets::ClearCatalogueBuffers();
  hm::assets::LoadCatalogue();
  return 0;
}
