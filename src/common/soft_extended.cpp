// What SoftExtended leaves to a library: sin, cos and reading decimals. They are done at
// quad precision (IEEE binary128: 113-bit significand, the same 15-bit exponent) by the C
// library, as `long double` on arm64 and wasm and as __float128 with libquadmath on x86-64,
// then rounded to the 64-bit significand. The quad results are within an ulp of the exact
// value, 49 bits below the extended last place, so the rounding is the correctly rounded
// one unless the exact value lies within 2^-48 ulp of a halfway point: rarer than one in
// 2^40 for the show's arguments.
#include "common/extended.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#if LDBL_MANT_DIG == 113
using Quad = long double;
#elif defined(__x86_64__)
#include <quadmath.h>
using Quad = __float128;
#else
#error "no quad-precision type on this machine"
#endif

namespace hm::common {

namespace {

using Wide = unsigned __int128;
constexpr int QuadBias = 16383;
constexpr int QuadFractionBits = 112;

Wide QuadBits(Quad q) {
  Wide bits;
  static_assert(sizeof bits == sizeof q);
  std::memcpy(&bits, &q, sizeof bits);
  return bits;
}

// Exact: the extended significand has 64 bits of the quad's 113.
Quad ToQuad(const SoftExtended& x) {
  if (x.IsNaN()) return Quad(NAN);
  if (!x.IsFinite()) return x.IsNegative() ? -Quad(INFINITY) : Quad(INFINITY);
  if (x.IsZero()) return x.IsNegative() ? -Quad(0) : Quad(0);
  const Wide fraction = static_cast<Wide>(x.Significand() & ~(uint64_t{1} << 63)) << (QuadFractionBits - 63);
  const Wide biased = static_cast<Wide>(x.Exponent() + QuadBias);
  const Wide bits = (static_cast<Wide>(x.IsNegative()) << 127) | (biased << QuadFractionBits) | fraction;
  Quad q;
  std::memcpy(&q, &bits, sizeof q);
  return q;
}

// The quad's 113-bit significand rounded to 64 bits, to nearest with ties to even.
SoftExtended FromQuad(Quad q) {
  const Wide bits = QuadBits(q);
  const bool negative = (bits >> 127) != 0;
  const int biased = static_cast<int>((bits >> QuadFractionBits) & 0x7fff);
  const Wide fraction = bits & ((Wide{1} << QuadFractionBits) - 1);
  if (biased == 0x7fff) return fraction != 0 ? SoftExtended::NaN() : SoftExtended::Infinity(negative);
  if (biased == 0) return negative ? -SoftExtended() : SoftExtended();  // zero, or far below any show value
  const Wide significand = (Wide{1} << QuadFractionBits) | fraction;  // bit 112 set
  const Wide aligned = significand << (127 - QuadFractionBits);       // bit 127 set
  uint64_t high = static_cast<uint64_t>(aligned >> 64);
  const uint64_t low = static_cast<uint64_t>(aligned);
  int32_t exponent = biased - QuadBias;
  constexpr uint64_t half = uint64_t{1} << 63;
  if ((low > half || (low == half && (high & 1))) && ++high == 0) {
    high = half;
    ++exponent;
  }
  return SoftExtended::FromParts(negative, exponent, high);
}

#if LDBL_MANT_DIG == 113
Quad QuadSin(Quad q) { return sinl(q); }
Quad QuadCos(Quad q) { return cosl(q); }
Quad QuadRead(const char* text, char** end) { return strtold(text, end); }
#else
Quad QuadSin(Quad q) { return sinq(q); }
Quad QuadCos(Quad q) { return cosq(q); }
Quad QuadRead(const char* text, char** end) { return strtoflt128(text, end); }
#endif

}  // namespace

SoftExtended SoftSin(SoftExtended x) { return FromQuad(QuadSin(ToQuad(x))); }
SoftExtended SoftCos(SoftExtended x) { return FromQuad(QuadCos(ToQuad(x))); }

std::errc SoftParse(std::string_view text, SoftExtended& value) {
  // strtold reads "inf" and "nan" and hex forms that from_chars's general format does not.
  for (const char c : text) {
    const bool decimal = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!decimal) return std::errc::invalid_argument;
  }
  const std::string terminated(text);
  char* end = nullptr;
  errno = 0;
  const Quad q = QuadRead(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size()) return std::errc::invalid_argument;
  value = FromQuad(q);
  if (errno == ERANGE || !value.IsFinite()) return std::errc::result_out_of_range;
  return std::errc();
}

}  // namespace hm::common
