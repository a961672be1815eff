// The generated show folder: both pack archives list the catalogue's entries with their
// exact names and sizes, every loose file is there, the table of makers covers the
// catalogue exactly, and making the folder again gives the same bytes.
#include <gtest/gtest.h>

#include <zip.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "content_error.h"
#include "content_folder.h"
#include "content_registry.h"
#include "content_table.h"
#include "content_writer.h"
#include "engine/mesh.h"
#include "scratch.h"

namespace hm::content {
namespace {

namespace fs = std::filesystem;

// The finished show folder, named by a macro from the build; the tests here only read it and write
// their own output to scratch folders.
const fs::path kBuiltContent = HOLLOWMERE_CONTENT_DIR;

struct ArchiveEntry {
  std::string name;
  uint64_t size;
  // Enough for the face count that opens a mesh entry. Stays zero if the entry cannot be opened,
  // and a zero count then fails the mesh check.
  std::vector<uint8_t> start;  // the first four bytes
};

// Lists the entries in archive order. An archive that cannot be opened gives an empty list, which
// the caller's size check turns into a failure.
std::vector<ArchiveEntry> ListArchive(const fs::path& file) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return {};
  std::vector<ArchiveEntry> entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    // The name is copied into a string here because libzip owns the text behind stat.name and
    // frees it with the archive.
    ArchiveEntry entry{stat.name, stat.size, std::vector<uint8_t>(4, 0)};
    if (zip_file_t* f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0)) {
      zip_fread(f, entry.start.data(), 4);
      zip_fclose(f);
    }
    entries.push_back(entry);
  }
  zip_close(archive);
  return entries;
}

// Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty string.
std::string ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ContentPacks, ArchivesHoldTheCatalogueInOrderWithExactSizes) {
  for (const Pack pack : {Pack::Graphics, Pack::Geometry}) {
    const std::vector<ArchiveEntry> listed = ListArchive(kBuiltContent / PackFileName(pack));
    std::vector<PackEntry> expected;
    // Filtering keeps the catalogue's order, so comparing by index below also checks the order
    // inside the archive.
    for (const PackEntry& entry : PackEntries())
      if (entry.pack == pack) expected.push_back(entry);
    // The fixed counts catch an entry lost from both the catalogue and the archive, which
    // comparing the two with each other would miss.
    ASSERT_EQ(listed.size(), pack == Pack::Graphics ? 31u : 16u) << PackFileName(pack);
    ASSERT_EQ(listed.size(), expected.size());
    for (size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(listed[i].name, expected[i].name);
      // Other kinds have one fixed size each; a mesh's size depends on its face count, so it is
      // worked out from the entry's own first bytes.
      if (expected[i].kind != EntryKind::Mesh) {
        EXPECT_EQ(listed[i].size, EntrySize(expected[i].kind)) << listed[i].name;
        continue;
      }
      int32_t count = 0;
      std::memcpy(&count, listed[i].start.data(), 4);
      EXPECT_GT(count, 0) << listed[i].name;
      EXPECT_LE(count, engine::MaxFaces) << listed[i].name;
      // Four bytes of count and 88 for each face: 2 faces make 180 bytes.
      EXPECT_EQ(listed[i].size, 4 + 88 * static_cast<uint64_t>(count)) << listed[i].name;
    }
  }
}

TEST(ContentPacks, TheLooseFilesAreThere) {
  // file_size throws for a missing file, so the first absent name ends the test and the later ones
  // are not looked at.
  for (const char* name : {"demo.bmp", "data/scene2.camera", "data/scene4.camera", "data/scene7.camera",
                           "data/scene8.camera", "data/sceneb.camera", "data/sky.obj", "data/scene2add.obj"})
    EXPECT_GT(fs::file_size(kBuiltContent / name), 0u) << name;
}

TEST(ContentTable, MakersCoverTheCatalogueExactlyOnce) {
  const ContentTable table = AllContent();
  // A multiset keeps repeats, so a name made twice shows up both in the total and in its own
  // count.
  std::multiset<std::string> made;
  for (const ContentPiece& piece : table.Entries()) made.insert(piece.name);
  EXPECT_EQ(made.size(), static_cast<size_t>(kPackEntryCount));
  for (const PackEntry& entry : PackEntries()) EXPECT_EQ(made.count(std::string(entry.name)), 1u) << entry.name;
}

TEST(ContentTable, WritingPacksRefusesAMissingOrDoubledEntry) {
  const test_files::TempFolder scratch{"content-refused"};
  const fs::path folder = scratch.Path() / "content";
  const ContentTable full = AllContent();
  // Each table differs from the full one by a single entry, so each refusal has one possible
  // cause.
  ContentTable missing, doubled;
  for (const ContentPiece& piece : full.Entries()) {
    if (piece.name != "scene9-gr.frm") missing.Entry(piece.name, piece.make);
    doubled.Entry(piece.name, piece.make);
  }
  doubled.Entry("scene1-map.frm", [] { return Bytes(2048 * 2048, 0); });
  EXPECT_THROW(WritePacks(folder, missing, 1), ContentError);
  EXPECT_THROW(WritePacks(folder, doubled, 1), ContentError);
  // Looked at after both refusals, so neither call may have left an archive behind.
  EXPECT_FALSE(fs::exists(folder / "graphics.pck"));
}

TEST(ContentPacks, MakingTheFolderAgainGivesTheSameBytes) {
  const test_files::TempFolder scratch{"content-again"};
  const fs::path folder = scratch.Path() / "content";
  PrepareContentFolder(folder);
  const ContentTable table = AllContent();
  WritePacks(folder, table, 2);
  WriteLooseFiles(folder, table, 2);
  size_t compared = 0;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
    if (!item.is_regular_file()) continue;
    // The path below the new folder, such as data/sky.obj, finds the file's counterpart in the
    // built one.
    const fs::path relative = fs::relative(item.path(), folder);
    // Compared inside EXPECT_TRUE so that a mismatch prints the file's name and not the whole
    // contents of both files.
    EXPECT_TRUE(ReadWhole(item.path()) == ReadWhole(kBuiltContent / relative)) << relative;
    ++compared;
  }
  // Two archives, demo.bmp and seven files under data. The loop sees only what was written, so
  // without this count a file that was not made again would go unnoticed.
  EXPECT_EQ(compared, 2u + 1u + 7u);
}

}  // namespace
}  // namespace hm::content
