// The text number reader: a character stream over a file with line counting, and the
// strict parsing of its integer and real tokens.
#include "common/text_numbers.h"

#include <cfloat>
#include <charconv>
#include <string>

#include "common/extended.h"

namespace hm::common {

namespace {

bool IsSeparator(int c) { return c <= ' '; }  // bytes above 127 count as text, as unsigned chars
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips the digits at text[at...]; returns the index after them.
size_t SkipDigits(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

size_t SkipSign(std::string_view text, size_t at) {
  return at < text.size() && (text[at] == '+' || text[at] == '-') ? at + 1 : at;
}

// [+-]digits
bool IsIntegerText(std::string_view text) {
  const size_t start = SkipSign(text, 0);
  const size_t end = SkipDigits(text, start);
  return end > start && end == text.size();
}

// [+-]digits[.digits][(e|E)[+-]digits], with at least one digit before the exponent.
bool IsRealText(std::string_view text) {
  const size_t start = SkipSign(text, 0);
  size_t at = SkipDigits(text, start);
  size_t mantissaDigits = at - start;
  if (at < text.size() && text[at] == '.') {
    const size_t fraction = at + 1;
    at = SkipDigits(text, fraction);
    mantissaDigits += at - fraction;
  }
  if (mantissaDigits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    const size_t exponent = SkipSign(text, at + 1);
    at = SkipDigits(text, exponent);
    if (at == exponent) return false;
  }
  return at == text.size();
}

bool HasNegativeExponent(std::string_view text) {
  const size_t e = text.find_first_of("eE");
  return e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
}

// from_chars takes no leading plus sign.
std::string_view WithoutPlus(std::string_view text) {
  return !text.empty() && text[0] == '+' ? text.substr(1) : text;
}

}  // namespace

TextNumberReader::TextNumberReader(const char* fileName)
    : fileName_(fileName), file_(std::fopen(fileName, "rb")) {}

TextNumberReader::~TextNumberReader() {
  if (file_ != nullptr) std::fclose(file_);
}

// The reader is the file's only user, so characters are taken without the stream's lock.
int TextNumberReader::PeekChar() {
  if (file_ == nullptr) return EOF;
  const int c = getc_unlocked(file_);
  if (c != EOF) std::ungetc(c, file_);
  return c;
}

int TextNumberReader::TakeChar() {
  if (file_ == nullptr) return EOF;
  const int c = getc_unlocked(file_);
  if (c == '\n') ++line_;
  return c;
}

bool TextNumberReader::AtEnd() {
  if (file_ == nullptr) return true;
  std::fpos_t start;
  std::fgetpos(file_, &start);
  int c = getc_unlocked(file_);
  while (c != EOF && IsSeparator(c)) c = getc_unlocked(file_);
  std::fsetpos(file_, &start);
  return c == EOF;
}

void TextNumberReader::SkipLine() {
  for (int c = TakeChar(); c != EOF && c != '\n'; c = TakeChar()) {
  }
}

bool TextNumberReader::TakeToken() {
  int c = TakeChar();
  while (c != EOF && IsSeparator(c)) c = TakeChar();
  if (c == EOF) {
    if (!reachedEnd_ && file_ != nullptr) {
      Warn(std::string(fileName_) + ": ends at line " + std::to_string(line_) +
           " before all its numbers; the missing ones read as 0 and an unfinished list stops there");
    }
    reachedEnd_ = true;
    return false;
  }
  tokenLength_ = 0;
  tokenTooLong_ = false;
  for (; c != EOF && !IsSeparator(c); c = TakeChar()) {
    if (tokenLength_ < TokenCapacity) {
      token_[tokenLength_++] = static_cast<char>(c);
    } else {
      tokenTooLong_ = true;
    }
  }
  // The separator that ends the number goes back into the stream (uncounted), so a
  // following SkipLine ends this line, not the next one.
  if (c != EOF) {
    if (c == '\n') --line_;
    std::ungetc(c, file_);
  }
  return true;
}

void TextNumberReader::ReportMalformed(std::string_view reason) {
  if (malformedReported_) return;
  malformedReported_ = true;
  std::string shown(token_, tokenLength_);
  if (tokenTooLong_) shown += "...";
  Warn(std::string(fileName_) + ": line " + std::to_string(line_) + ": \"" + shown + "\" " + std::string(reason) +
       "; it reads as 0, as does any later malformed number in this file");
}

int32_t TextNumberReader::ReadInteger() {
  if (!TakeToken()) return 0;
  const std::string_view text(token_, tokenLength_);
  int32_t value = 0;
  if (tokenTooLong_ || !IsIntegerText(text)) {
    ReportMalformed("is not an integer");
    return 0;
  }
  const std::string_view digits = WithoutPlus(text);
  if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc()) {
    ReportMalformed("is outside the 32-bit integer range");
    return 0;
  }
  return value;
}

float TextNumberReader::ReadReal() {
  if (!TakeToken()) return 0.0f;
  const std::string_view text(token_, tokenLength_);
  if (tokenTooLong_ || !IsRealText(text)) {
    ReportMalformed("is not a number");
    return 0.0f;
  }
  const std::string_view digits = WithoutPlus(text);
  Extended value = 0;
  const std::errc error = ParseExtended(digits, value);
  // Tokens are short, so a result beyond extended range comes from its exponent: a negative
  // one makes a value too small to hold, which is 0 as a single anyway.
  if (error == std::errc::result_out_of_range && HasNegativeExponent(text)) return 0.0f;
  if (error != std::errc() || Abs(value) > Extended(FLT_MAX)) {
    ReportMalformed("is outside the range of a single");
    return 0.0f;
  }
  return static_cast<float>(value);
}

}  // namespace hm::common
