// The text number reader: separators, signs and exponents, line skips with LF and CR LF,
// the end of the file, malformed and out-of-range numbers, and counted lists.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "common/text_numbers.h"
#include "loader_test_support.h"

namespace hm::common {
namespace {

using hm::test_files::CapturedWarnings;
using hm::test_files::TempFolder;

// One text and the values that repeated reads of it must give. The values may outnumber the tokens
// in the text, which is how reads past the end are checked.
struct NumberCase {
  const char* name;
  std::string text;
  bool integers;               // read as integers, else as reals
  // A double holds each 32-bit integer exactly, so one field serves both kinds of read; the real
  // cases are narrowed to float before comparing.
  std::vector<double> values;  // what successive reads give
  // The total over the whole case: eight malformed tokens in "not numbers" still count as one
  // line.
  int warnings;                // lines said while reading them
};

TEST(TextNumberReader, ReadsStreamsOfNumbers) {
  const TempFolder folder("text-numbers");
  // Literals are split after a hex escape because the escape takes in each hex digit that follows:
  // "\x01" "8" is byte 1 and then the digit 8, while "\x018" would be a single character.
  const NumberCase cases[] = {
      {"separators", "  12\t-7\r\n+5\x01" "8", true, {12, -7, 5, 8}, 0},
      {"integer limits", "2147483647 -2147483648", true, {2147483647.0, -2147483648.0}, 0},
      {"integer out of range", "2147483648 4", true, {0, 4}, 1},
      {"real as integer", "3.5 4", true, {0, 4}, 1},
      {"end reads 0, said once", "9", true, {9, 0, 0}, 1},
      {"empty file", "", true, {0}, 1},
      {"reals", "-1.5 1200 2.5E3 +.5 5. 1e-3 -0", false, {-1.5, 1200, 2500, 0.5, 5, 1e-3f, 0}, 0},
      {"tiny reals are 0", "1e-50 1e-99999", false, {0, 0}, 0},
      {"single limit", "3.4028234e38 -3.4028234e38", false, {FLT_MAX, -FLT_MAX}, 0},
      {"beyond a single", "1e39 1e99999 7", false, {0, 0, 7}, 1},
      {"not numbers", "1.2.3 abc 1e -- 0x10 nan inf 12abc 4", false, {0, 0, 0, 0, 0, 0, 0, 0, 4}, 1},
      {"high bytes are text", "\xE9" "5 6", false, {0, 6}, 1},
      {"long token", std::string(100, '1') + " 2", false, {0, 2}, 1},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew in each pass and before the reader, so the count starts at zero and includes lines
    // said on opening.
    CapturedWarnings warnings;
    const std::string file = folder.Write("numbers.txt", c.text);
    TextNumberReader reader(file.c_str());
    ASSERT_TRUE(reader.IsOpen());
    // One read per expected value. "9" is read three times: the first gives 9, the other two find
    // the end and give 0, with one warning between them.
    for (double expected : c.values) {
      if (c.integers) {
        EXPECT_EQ(reader.ReadInteger(), static_cast<int32_t>(expected));
      } else {
        // Exact on purpose, so the single limit must come back as FLT_MAX itself and not a
        // neighbour. Negative zero equals zero here, so the sign of "-0" is not checked.
        EXPECT_EQ(reader.ReadReal(), static_cast<float>(expected));
      }
    }
    EXPECT_EQ(static_cast<int>(warnings.lines.size()), c.warnings);
  }
}

TEST(TextNumberReader, MalformedNumberWarningNamesFileAndLine) {
  const TempFolder folder("text-numbers-malformed");
  const CapturedWarnings warnings;
  const std::string file = folder.Write("data/scene2.camera", "1\r\n2\r\n3 1,5 x\r\n");
  TextNumberReader reader(file.c_str());
  for (int i = 0; i < 5; ++i) reader.ReadReal();
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(warnings.lines[0], "hollowmere: " + file +
                                   ": line 3: \"1,5\" is not a number; it reads as 0, as does any later malformed "
                                   "number in this file");
}

// Line skips: the separator after a number stays in the stream, so the skip ends the number's
// own line; only LF ends a line.
TEST(TextNumberReader, SkipsLines) {
  const TempFolder folder("text-numbers-lines");
  struct Case {
    const char* text;
    int expectedAfterSkip;
  };
  // In "1\n2\n" the skip stops at the LF right after the 1; had the read taken that LF, the skip
  // would swallow the 2 as well. In "1\r2\n3" the CR ends nothing, so the 2 goes with the first
  // line. In "1" the skip meets the end of the file and the next read gives 0.
  for (const Case& c : {Case{"1\n2\n", 2}, Case{"1 tail text\r\n2", 2}, Case{"1\r2\n3", 3}, Case{"1", 0}}) {
    SCOPED_TRACE(c.text);
    const CapturedWarnings warnings;
    const std::string file = folder.Write("lines.txt", c.text);
    TextNumberReader reader(file.c_str());
    EXPECT_EQ(reader.ReadInteger(), 1);
    reader.SkipLine();
    EXPECT_EQ(reader.ReadInteger(), c.expectedAfterSkip);
  }
}

TEST(TextNumberReader, EndAndPeek) {
  const TempFolder folder("text-numbers-end");
  const CapturedWarnings warnings;
  const std::string blank = folder.Write("blank.txt", " \r\n\t \n");
  TextNumberReader blankReader(blank.c_str());
  // Six characters are still unread, but all are separators, so no number can follow.
  EXPECT_TRUE(blankReader.AtEnd());
  EXPECT_EQ(blankReader.PeekChar(), ' ');  // AtEnd looks ahead without taking anything

  const std::string hash = folder.Write("hash.txt", "\n#");
  TextNumberReader hashReader(hash.c_str());
  // Any character that is not a separator means the end is not reached, even one that cannot begin
  // a number.
  EXPECT_FALSE(hashReader.AtEnd());
  // Works only because AtEnd left the LF in place; otherwise this skip would run past the '#'.
  hashReader.SkipLine();
  EXPECT_EQ(hashReader.LineNumber(), 2);
  EXPECT_EQ(hashReader.PeekChar(), '#');

  TextNumberReader missing((folder.Path() / "missing.txt").c_str());
  EXPECT_FALSE(missing.IsOpen());
  EXPECT_TRUE(missing.AtEnd());
  EXPECT_EQ(missing.ReadReal(), 0.0f);
  // The capture spans the whole test, so this covers the blank and hash readers too.
  EXPECT_TRUE(warnings.lines.empty());  // the loaders say what a missing file means
}

// Counted lists: clamped to their capacity while still reading in step, stopped by the end.
TEST(ReadCountedList, ClampsAndStops) {
  const TempFolder folder("text-numbers-lists");
  struct Case {
    const char* name;
    const char* text;
    int perRecord;  // numbers in one record
    int32_t capacity;
    int32_t kept;
    int32_t nextNumber;  // what follows the list
    int warnings;
  };
  // Over capacity, the records beyond the limit are read and dropped: 12 and 13 go by and 99 is
  // next. The huge count says two lines, one for the capacity and one for the end, and stops after
  // two records instead of looping two billion times.
  const Case cases[] = {
      {"whole", "3\n10\n11\n12\n99", 1, 5, 3, 99, 0},
      {"over capacity", "4\n10\n11\n12\n13\n99", 1, 2, 2, 99, 1},
      {"negative count", "-4\n99", 1, 5, 0, 99, 1},
      {"ends early", "4\n10\n11", 1, 5, 2, 0, 1},
      {"huge count ends early", "2000000000\n10\n11", 1, 5, 2, 0, 2},
      {"ends inside a record", "2\n10 0\n11", 2, 5, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CapturedWarnings warnings;
    const std::string file = folder.Write("list.txt", c.text);
    TextNumberReader reader(file.c_str());
    // As large as the largest capacity in the table; a case with a higher one needs a bigger
    // array, since the callback does not check the index itself.
    int32_t kept[5] = {};
    const int32_t declared = reader.ReadInteger();
    const int32_t count = ReadCountedList(reader, declared, c.capacity, "items", [&](int32_t index, bool keep) {
      // Read before looking at keep: a record that is dropped must still be taken from the stream,
      // or the next one starts in the wrong place.
      const int32_t value = reader.ReadInteger();
      for (int extra = 1; extra < c.perRecord; ++extra) reader.ReadInteger();
      if (keep) kept[index] = value;
    });
    EXPECT_EQ(count, c.kept);
    // The first two records of a list begin with 10 and 11, where it has them, so checking stops
    // at two.
    for (int32_t i = 0; i < std::min(count, 2); ++i) EXPECT_EQ(kept[i], 10 + i);
    EXPECT_EQ(reader.ReadInteger(), c.nextNumber);
    // Counted after the extra read above, so a list that ends early and that read together report
    // the end once.
    EXPECT_EQ(static_cast<int>(warnings.lines.size()), c.warnings);
  }
}

TEST(ReadCountedList, CapacityWarningText) {
  const TempFolder folder("text-numbers-capacity");
  const CapturedWarnings warnings;
  const std::string file = folder.Write("scene7.txt", "1 2 3");
  TextNumberReader reader(file.c_str());
  // The text has no count in front; its three numbers are the three records, so the end is never
  // met and the capacity line is the only one.
  ReadCountedList(reader, 3, 2, "faces", [&](int32_t, bool) { reader.ReadInteger(); });
  ASSERT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(warnings.lines[0], "hollowmere: " + file + ": 3 faces exceed the capacity of 2; the first 2 are used");
}

}  // namespace
}  // namespace hm::common
