// Extended: the type of every value the show forms in extended precision, with the x87's
// results everywhere (64-bit significand, 15-bit exponent, round to nearest, ties to even).
// On x86-64 (Linux, and Windows with MinGW) it is `long double`, which is that format in
// hardware. Elsewhere, and in a portable build (HOLLOWMERE_PORTABLE), it is SoftExtended,
// the same arithmetic in integers. Code that uses it writes its constants with the _ext
// literal and calls the functions below instead of <cmath>'s.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <system_error>

#include "common/soft_extended.h"

#if defined(__x86_64__) && !defined(HOLLOWMERE_PORTABLE)
#define HOLLOWMERE_X87_EXTENDED 1
#else
#define HOLLOWMERE_X87_EXTENDED 0
#endif

namespace hm::common {

#if HOLLOWMERE_X87_EXTENDED
using Extended = long double;
#else
using Extended = SoftExtended;
#endif

// sin, cos and sqrt of extended values. sqrt is correctly rounded in both forms (fsqrt).
// The software sin and cos are correctly rounded to the 64-bit significand but for cases
// rarer than one in 2^40 (see soft_extended.cpp); glibc's x87 sinl and cosl are within an
// ulp. Their results are rounded to singles or whole numbers at once, which the whole-show
// frame digest checks.
SoftExtended SoftSin(SoftExtended x);
SoftExtended SoftCos(SoftExtended x);
// A decimal number in from_chars's general format, rounded to the 64-bit significand. The
// software form reads it at quad precision (113 bits) and rounds that: the same result for
// every number of up to 14 significant digits (none lies within 2^-113 of a halfway point
// without being on it); longer ones may round differently in rare cases.
std::errc SoftParse(std::string_view text, SoftExtended& value);

#if HOLLOWMERE_X87_EXTENDED
inline Extended Sin(Extended x) { return std::sin(x); }
inline Extended Cos(Extended x) { return std::cos(x); }
inline Extended Sqrt(Extended x) { return std::sqrt(x); }
inline Extended Abs(Extended x) { return std::fabs(x); }
inline Extended RoundToWhole(Extended x) { return std::rint(x); }  // ties to even
inline bool IsNaN(Extended x) { return x != x; }
inline std::errc ParseExtended(std::string_view text, Extended& value) {
  return std::from_chars(text.data(), text.data() + text.size(), value).ec;
}
#else
inline Extended Sin(Extended x) { return SoftSin(x); }
inline Extended Cos(Extended x) { return SoftCos(x); }
inline Extended Sqrt(Extended x) { return x.Sqrt(); }
inline Extended Abs(Extended x) { return x.Abs(); }
inline Extended RoundToWhole(Extended x) { return x.RoundToWhole(); }
inline bool IsNaN(Extended x) { return x.IsNaN(); }
inline std::errc ParseExtended(std::string_view text, Extended& value) { return SoftParse(text, value); }
#endif

// Sets the calling thread's x87 to the format above: 64-bit significand, round to nearest,
// every exception masked (control word 0x037F). A thread that forms extended values calls
// it before anything else: Windows starts a new thread with a 53-bit significand, where
// Linux starts it as above. Nothing to do for the software form.
inline void UseExtendedPrecision() {
#if HOLLOWMERE_X87_EXTENDED
  const uint16_t controlWord = 0x037F;
  __asm__ volatile("fldcw %0" : : "m"(controlWord));
#endif
}

// pi rounded to the 64-bit significand: 0xC90FDAA22168C235 * 2^-62.
#if HOLLOWMERE_X87_EXTENDED
inline constexpr Extended ExtendedPi = std::numbers::pi_v<long double>;
#else
inline constexpr Extended ExtendedPi = SoftExtended::FromParts(false, 1, 0xC90FDAA22168C235);
#endif

namespace extended_literals {

// A decimal literal as an extended value: 0.15_ext is 0.15 rounded to the 64-bit
// significand, exactly as 0.15L is on the x87. The digits (at most 19) make a whole number
// and the decimal point a power of ten, both exact, so their quotient is rounded once.
// constexpr rather than consteval: Debian's emscripten (clang 14) cannot run a consteval
// literal inside a template; compilers fold it all the same.
constexpr Extended operator""_ext(const char* text) {
  uint64_t digits = 0, scale = 1;
  int count = 0;
  bool afterPoint = false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c == '.') {
      if (afterPoint) throw "a decimal literal has one point";
      afterPoint = true;
      continue;
    }
    if (*c < '0' || *c > '9' || ++count > 19) throw "_ext takes at most 19 decimal digits and no exponent";
    digits = digits * 10 + static_cast<uint64_t>(*c - '0');
    if (afterPoint) scale *= 10;
  }
  return static_cast<Extended>(digits) / static_cast<Extended>(scale);
}

}  // namespace extended_literals

}  // namespace hm::common
