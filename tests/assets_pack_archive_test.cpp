// The pack archive contract: an entry's bytes at the start of its destination and nothing
// else changed; refused when over capacity, missing or damaged, with the destination left
// as it was; a missing archive said once however many entries are asked of it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <fstream>
#include <string>

#include "assets/pack_archive.h"
#include "loader_test_support.h"

namespace hm::assets {
namespace {

using hm::test_files::CapturedWarnings;
using hm::test_files::TempFolder;
using hm::test_files::WriteZip;
using hm::test_files::ZipEntry;

using Destination = std::array<unsigned char, 16>;

// The fill is a non-zero byte that no entry contains, so a stray write shows even if it writes
// zeros. A second call gives the value an untouched destination is compared with.
Destination Filled() {
  Destination bytes;
  bytes.fill(0xAA);
  return bytes;
}

// The entries surround the 16-byte capacity of Destination: empty, 5, exactly 16 and 17 bytes. The
// third field of an entry chooses storing over deflating, and a full-size entry exists in both
// forms.
class PackArchiveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(WriteZip(archive, {{"hello.frm", "hello", false},
                                   {"stored.frm", std::string(16, 's'), true},
                                   {"deflated.frm", std::string(16, 'd'), false},
                                   {"big.frm", std::string(17, 'b'), false},
                                   {"empty.frm", "", true}}));
  }
  TempFolder folder{"pack-archive"};
  // Built from folder, which must therefore be declared before it.
  std::string archive = (folder.Path() / "graphics.pck").string();
  CapturedWarnings warnings;
};

TEST_F(PackArchiveTest, EntriesFillTheirStartOnly) {
  struct Case {
    const char* entry;
    std::string expectedStart;
  };
  for (const Case& c : {Case{"hello.frm", "hello"}, Case{"stored.frm", std::string(16, 's')},
                        Case{"deflated.frm", std::string(16, 'd')}, Case{"empty.frm", ""}}) {
    SCOPED_TRACE(c.entry);
    Destination destination = Filled();
    // A value that no entry has, so that even the empty entry shows that Unpack sets the size.
    size_t size = 99;
    EXPECT_TRUE(Unpack(archive.c_str(), c.entry, destination.data(), destination.size(), &size));
    EXPECT_EQ(size, c.expectedStart.size());
    EXPECT_EQ(std::memcmp(destination.data(), c.expectedStart.data(), size), 0);
    // For hello.frm these are bytes 5 to 15; for the empty entry, all 16; for the full ones, none.
    for (size_t i = size; i < destination.size(); ++i) EXPECT_EQ(destination[i], 0xAA) << i;
  }
  EXPECT_TRUE(warnings.lines.empty());
}

TEST_F(PackArchiveTest, RefusedEntriesLeaveTheDestination) {
  const std::string missingArchive = (folder.Path() / "geometrys.pck").string();
  struct Case {
    std::string archive;
    const char* entry;
    std::string warning;
  };
  // The expected texts are beginnings only: the missing archive's stops at the bracket, where the
  // reason follows. HELLO.frm shows that names are matched with their case.
  const Case cases[] = {
      {archive, "big.frm",
       archive + ":big.frm: 17 bytes exceed the capacity of 16; the entry is refused and its buffer left as it was"},
      {archive, "nothing.frm", archive + ":nothing.frm: not in the archive; its buffer is left as it was"},
      {archive, "HELLO.frm", archive + ":HELLO.frm: not in the archive"},
      {missingArchive, "hello.frm", missingArchive + ": cannot be opened ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Cleared for each case so that the size check below counts this case's warning alone.
    warnings.lines.clear();
    Destination destination = Filled();
    EXPECT_FALSE(Unpack(c.archive.c_str(), c.entry, destination.data(), destination.size()));
    EXPECT_EQ(destination, Filled());
    ASSERT_EQ(warnings.lines.size(), 1u);
    // rfind with position 0 can match only at the start of the line, which makes this a prefix
    // test.
    EXPECT_EQ(warnings.lines[0].rfind("hollowmere: " + c.warning, 0), 0u) << warnings.lines[0];
  }
}

TEST_F(PackArchiveTest, MissingArchiveSaidOnce) {
  const std::string missing = (folder.Path() / "missing.pck").string();
  Destination destination = Filled();
  // Three different entries, one archive: the warning belongs to the archive, so a single line is
  // expected.
  for (const char* entry : {"a.frm", "b.frm", "c.geometry"}) {
    EXPECT_FALSE(Unpack(missing.c_str(), entry, destination.data(), destination.size()));
  }
  EXPECT_EQ(warnings.lines.size(), 1u);
  // A file that exists but is no archive is refused in the same way, with its own reason.
  const std::string notZip = folder.Write("garbage.pck", "this is not a zip archive at all");
  EXPECT_FALSE(Unpack(notZip.c_str(), "a.frm", destination.data(), destination.size()));
  EXPECT_EQ(warnings.Containing("garbage.pck: cannot be opened (Not a zip archive)"), 1);
  EXPECT_EQ(destination, Filled());
}

// An entry whose data was changed after writing fails its checksum or its decompression:
// none of it reaches the destination.
TEST_F(PackArchiveTest, DamagedEntryWritesNothing) {
  struct Case {
    bool stored;
    int damagedByte;  // counted from the start of the entry's data
  };
  // Changing the last stored byte leaves 15 good ones before it, so an Unpack that copied while it
  // was still checking would be caught. The deflated cases damage the compressed data at its start
  // and further in.
  for (const Case& c : {Case{true, 15}, Case{false, 0}, Case{false, 3}}) {
    SCOPED_TRACE(c.stored ? "stored" : "deflated");
    warnings.lines.clear();
    // A file of its own each time: the same warning is said only once.
    const std::string damaged = (folder.Path() / ("damaged" + std::to_string(c.damagedByte) + ".pck")).string();
    ASSERT_TRUE(WriteZip(damaged, {{"entry.frm", "sixteen bytes ok", c.stored}}));
    std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[30];
    file.read(reinterpret_cast<char*>(header), sizeof header);
    // A zip entry's local header is 30 bytes, with the lengths of the name and of the extra field
    // at offsets 26 and 28, low byte first. The data follows both: with the 9 letters of entry.frm
    // and no extra field it starts at 39.
    const int dataStart = 30 + (header[26] | header[27] << 8) + (header[28] | header[29] << 8);
    file.seekg(dataStart + c.damagedByte);
    const int original = file.get();
    // Reading moved the position on by one, and a file stream needs a seek between a read and a
    // write.
    file.seekp(dataStart + c.damagedByte);
    // An exclusive or with a non-zero value changes the byte whatever it was.
    file.put(static_cast<char>(original ^ 0x5A));
    // Writes the change out before Unpack opens the file.
    file.close();
    Destination destination = Filled();
    EXPECT_FALSE(Unpack(damaged.c_str(), "entry.frm", destination.data(), destination.size()));
    EXPECT_EQ(destination, Filled());
    EXPECT_EQ(warnings.Containing(".pck:entry.frm: cannot be read ("), 1) << (warnings.lines.empty() ? "" : warnings.lines[0]);
  }
}

}  // namespace
}  // namespace hm::assets
