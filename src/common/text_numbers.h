// Reading numbers from the show's text files (camera paths, text models) as a stream:
// before a number every character at or below the space is skipped, and the number runs to
// the next such character. Lines end in LF or CR LF. The end of the file reads as 0, and a
// malformed number reads as 0 with one warning naming the file and line. Counted lists are
// read by ReadCountedList, which keeps their records inside a capacity and stops at the end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "common/diagnostics.h"

namespace hm::common {

class TextNumberReader {
 public:
  // Opens the file; one that cannot be opened reads as empty (IsOpen() tells).
  explicit TextNumberReader(const char* fileName);
  ~TextNumberReader();
  TextNumberReader(const TextNumberReader&) = delete;
  TextNumberReader& operator=(const TextNumberReader&) = delete;

  bool IsOpen() const { return file_ != nullptr; }
  const char* FileName() const { return fileName_; }
  int32_t LineNumber() const { return line_; }  // 1-based line of the next character

  // True when nothing but characters at or below the space is left.
  bool AtEnd();
  // True once a number was asked for after the last character (it read as 0). The first
  // such read warns that the file ends early.
  bool ReachedEnd() const { return reachedEnd_; }
  // The next character without taking it, or EOF.
  int PeekChar();

  // A decimal integer with an optional sign, in int32 range.
  int32_t ReadInteger();
  // A decimal real with a full stop, optional sign and exponent; parsed in extended precision
  // and stored as a single, so it must lie within a single's range.
  float ReadReal();
  // Discards the characters up to and including the next LF.
  void SkipLine();

 private:
  // Takes the next number's characters into token_. False at the end of the file.
  bool TakeToken();
  void ReportMalformed(std::string_view reason);
  int TakeChar();

  const char* fileName_;
  std::FILE* file_;
  int32_t line_ = 1;
  bool reachedEnd_ = false;
  bool malformedReported_ = false;
  static constexpr size_t TokenCapacity = 64;  // longer tokens are malformed
  char token_[TokenCapacity] = {};
  size_t tokenLength_ = 0;
  bool tokenTooLong_ = false;
};

// Reads a counted list of `declared` records, calling readRecord(index, keep) for each in
// order; keep is false for records beyond `capacity`, which are read only so that what
// follows stays in step. A negative count reads nothing. The end of the file stops the list
// (the reader has said so): a record that the file ends inside is not counted. Each count
// problem gives one warning naming the list (`what`, e.g. "faces of object 2"). Returns the
// number of whole records kept.
template <typename ReadRecord>
int32_t ReadCountedList(TextNumberReader& reader, int32_t declared, int32_t capacity, std::string_view what,
                        ReadRecord&& readRecord) {
  const std::string file = reader.FileName();
  if (declared < 0) {
    Warn(file + ": a count of " + std::to_string(declared) + " " + std::string(what) + "; none are read");
    return 0;
  }
  if (declared > capacity) {
    Warn(file + ": " + std::to_string(declared) + " " + std::string(what) + " exceed the capacity of " +
         std::to_string(capacity) + "; the first " + std::to_string(capacity) + " are used");
  }
  for (int32_t index = 0; index < declared; ++index) {
    readRecord(index, index < capacity);
    if (reader.ReachedEnd()) return index < capacity ? index : capacity;
  }
  return declared < capacity ? declared : capacity;
}

}  // namespace hm::common
