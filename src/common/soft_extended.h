// SoftExtended: the x87's extended format done in integer arithmetic, for machines whose
// `long double` is something else (arm64's and wasm's are IEEE binary128). Every operation
// gives the x87's result: the exact value rounded once to a 64-bit significand, to nearest
// with ties to even. Conversions from single, double and integers are exact; conversions to
// single and double round to nearest, ties to even (subnormal results included), as the
// x87's stores do.
//
// The value is kept unpacked (sign, unbiased exponent, normalized significand) so that no
// operation pays for packing. Exponents are held in 32 bits and never saturate: values
// formed from singles and doubles in a few steps stay thousands of binades inside the 15-bit
// range, so its edges (overflow to infinity, extended subnormals) are never reached and are
// not modelled. Infinities and NaNs are: a NaN compares unordered and converts to a NaN.
//
// Exactness is checked against the x87 itself: on x86-64 the tests run millions of random
// operands through both forms and compare the bits.
#pragma once

#include <bit>  // std::bit_cast is written __builtin_bit_cast: emscripten 3.1.6's libc++ lacks it
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

namespace hm::common {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0

  // Conversions that lose nothing, implicit as they are for long double.
  template <std::integral Integer>
  constexpr SoftExtended(Integer value) {  // NOLINT(google-explicit-constructor)
    if (value == 0) return;
    if constexpr (std::is_signed_v<Integer>) negative_ = value < 0;
    const uint64_t magnitude = negative_ ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    kind_ = Kind::Finite;
    significand_ = magnitude << shift;
    exponent_ = 63 - shift;
  }
  constexpr SoftExtended(double value) { FromDouble(value); }  // NOLINT(google-explicit-constructor)
  constexpr SoftExtended(float value) { FromDouble(value); }   // NOLINT(google-explicit-constructor)

  explicit constexpr operator double() const { return __builtin_bit_cast(double, ToBinary<DoubleFormat>()); }
  explicit constexpr operator float() const {
    return __builtin_bit_cast(float, static_cast<uint32_t>(ToBinary<SingleFormat>()));
  }
  // Truncation toward zero; the caller keeps the value inside the target's range.
  explicit constexpr operator int64_t() const;
  explicit constexpr operator int32_t() const { return static_cast<int32_t>(static_cast<int64_t>(*this)); }

  // The value (-1)^negative * significand * 2^(exponent - 63); the significand's top bit
  // is set.
  static constexpr SoftExtended FromParts(bool negative, int32_t exponent, uint64_t significand) {
    SoftExtended x;
    x.kind_ = Kind::Finite;
    x.negative_ = negative;
    x.exponent_ = exponent;
    x.significand_ = significand;
    return x;
  }
  static constexpr SoftExtended Infinity(bool negative) { return Special(Kind::Infinite, negative); }
  static constexpr SoftExtended NaN() { return Special(Kind::NaN, false); }

  constexpr bool IsFinite() const { return kind_ == Kind::Finite || kind_ == Kind::Zero; }
  constexpr bool IsZero() const { return kind_ == Kind::Zero; }
  constexpr bool IsNaN() const { return kind_ == Kind::NaN; }
  constexpr bool IsNegative() const { return negative_; }
  constexpr int32_t Exponent() const { return exponent_; }        // finite, non-zero values
  constexpr uint64_t Significand() const { return significand_; }  // finite, non-zero values

  friend constexpr SoftExtended operator-(SoftExtended x) {
    x.negative_ = !x.negative_;
    return x;
  }
  friend constexpr SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) { return Add(a, b, b.negative_); }
  friend constexpr SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) { return Add(a, b, !b.negative_); }
  friend constexpr SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) { return Multiply(a, b); }
  friend constexpr SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) { return Divide(a, b); }
  constexpr SoftExtended& operator+=(const SoftExtended& b) { return *this = *this + b; }
  constexpr SoftExtended& operator-=(const SoftExtended& b) { return *this = *this - b; }
  constexpr SoftExtended& operator*=(const SoftExtended& b) { return *this = *this * b; }
  constexpr SoftExtended& operator/=(const SoftExtended& b) { return *this = *this / b; }

  friend constexpr bool operator==(const SoftExtended& a, const SoftExtended& b) {
    return Compare(a, b) == std::partial_ordering::equivalent;
  }
  friend constexpr std::partial_ordering operator<=>(const SoftExtended& a, const SoftExtended& b) {
    return Compare(a, b);
  }

  constexpr SoftExtended Abs() const {
    SoftExtended x = *this;
    x.negative_ = false;
    return x;
  }
  // Rounded to a whole number, to nearest with ties to even (rint in the default mode).
  constexpr SoftExtended RoundToWhole() const;
  // The square root, correctly rounded, as the x87's fsqrt gives it.
  constexpr SoftExtended Sqrt() const;

 private:
  enum class Kind : uint8_t { Zero, Finite, Infinite, NaN };
  using Wide = unsigned __int128;

  // An IEEE binary format as the conversions need it.
  struct DoubleFormat {
    static constexpr int Precision = 53, MinExponent = -1022, MaxExponent = 1023;
  };
  struct SingleFormat {
    static constexpr int Precision = 24, MinExponent = -126, MaxExponent = 127;
  };

  static constexpr SoftExtended Special(Kind kind, bool negative) {
    SoftExtended x;
    x.kind_ = kind;
    x.negative_ = negative;
    return x;
  }

  // `significand` without its low `dropped` bits (1..64), rounded to nearest, ties to even.
  // The result may carry one bit above the kept ones.
  static constexpr uint64_t RoundOff(uint64_t significand, int dropped) {
    const uint64_t kept = dropped >= 64 ? 0 : significand >> dropped;
    const uint64_t rest = dropped >= 64 ? significand : significand & ((uint64_t{1} << dropped) - 1);
    if (dropped > 64) return 0;  // below half of the last place kept
    const uint64_t half = uint64_t{1} << (dropped - 1);
    return kept + ((rest > half || (rest == half && (kept & 1))) ? 1 : 0);
  }

  // The 128-bit significand `wide` (top bit set, exponent that of the top bit) rounded to
  // 64 bits, to nearest with ties to even.
  static constexpr SoftExtended Rounded(bool negative, int32_t exponent, Wide wide) {
    uint64_t high = static_cast<uint64_t>(wide >> 64);
    const uint64_t low = static_cast<uint64_t>(wide);
    constexpr uint64_t half = uint64_t{1} << 63;
    if (low > half || (low == half && (high & 1))) {
      if (++high == 0) {  // carried out of the top: one binade up
        high = half;
        ++exponent;
      }
    }
    return FromParts(negative, exponent, high);
  }

  constexpr void FromDouble(double value);
  template <class Format>
  constexpr uint64_t ToBinary() const;
  static constexpr SoftExtended Add(const SoftExtended& a, const SoftExtended& b, bool bNegative);
  static constexpr SoftExtended Multiply(const SoftExtended& a, const SoftExtended& b);
  static constexpr SoftExtended Divide(const SoftExtended& a, const SoftExtended& b);
  static constexpr std::partial_ordering Compare(const SoftExtended& a, const SoftExtended& b);

  uint64_t significand_ = 0;
  int32_t exponent_ = 0;
  Kind kind_ = Kind::Zero;
  bool negative_ = false;
};

constexpr void SoftExtended::FromDouble(double value) {
  const uint64_t bits = __builtin_bit_cast(uint64_t, value);
  negative_ = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
  if (biased == 0x7ff) {
    kind_ = fraction == 0 ? Kind::Infinite : Kind::NaN;
    return;
  }
  if (biased == 0) {  // zero or subnormal: fraction * 2^-1074
    if (fraction == 0) return;
    const int shift = std::countl_zero(fraction);
    kind_ = Kind::Finite;
    significand_ = fraction << shift;
    exponent_ = -1074 + 63 - shift;
    return;
  }
  kind_ = Kind::Finite;
  significand_ = ((uint64_t{1} << 52) | fraction) << 11;
  exponent_ = biased - 1023;
}

// The bits of the binary format's nearest value (ties to even), in the low bits of the result.
template <class Format>
constexpr uint64_t SoftExtended::ToBinary() const {
  constexpr int fractionBits = Format::Precision - 1;
  constexpr int exponentBits = Format::Precision == 53 ? 11 : 8;
  constexpr int bias = Format::MaxExponent;
  constexpr uint64_t infinity = ((uint64_t{1} << exponentBits) - 1) << fractionBits;
  const uint64_t sign = static_cast<uint64_t>(negative_) << (fractionBits + exponentBits);
  switch (kind_) {
    case Kind::Zero: return sign;
    case Kind::Infinite: return sign | infinity;
    case Kind::NaN: return infinity | (uint64_t{1} << (fractionBits - 1));
    case Kind::Finite: break;
  }
  if (exponent_ > Format::MaxExponent) return sign | infinity;
  if (exponent_ < Format::MinExponent) {
    // A subnormal: a whole number of the smallest steps, 2^(MinExponent - fractionBits).
    // Reaching 2^fractionBits steps makes it the smallest normal, whose bits follow on.
    const int dropped = 63 - fractionBits + (Format::MinExponent - exponent_);
    return sign | RoundOff(significand_, dropped);
  }
  const uint64_t rounded = RoundOff(significand_, 64 - Format::Precision);  // 2^fractionBits .. 2^Precision
  // A carry to 2^Precision moves into the exponent field by itself: adding the fraction
  // with its leading bit counts the exponent up by one.
  const uint64_t biasedBelow = static_cast<uint64_t>(exponent_ + bias - 1);
  const uint64_t bits = (biasedBelow << fractionBits) + rounded;
  return sign | (bits >= infinity ? infinity : bits);
}

constexpr SoftExtended::operator int64_t() const {
  if (kind_ != Kind::Finite || exponent_ < 0) return 0;
  if (exponent_ > 62) return negative_ ? INT64_MIN : INT64_MAX;
  const int64_t magnitude = static_cast<int64_t>(significand_ >> (63 - exponent_));
  return negative_ ? -magnitude : magnitude;
}

constexpr SoftExtended SoftExtended::Add(const SoftExtended& a, const SoftExtended& b, bool bNegative) {
  if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) {
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return NaN();
    if (a.kind_ == Kind::Infinite) {
      return b.kind_ == Kind::Infinite && bNegative != a.negative_ ? NaN() : a;
    }
    if (b.kind_ == Kind::Infinite) return Special(Kind::Infinite, bNegative);
    if (b.kind_ == Kind::Zero) {
      // -0 + -0 is -0; a zero sum of opposite signs is +0 in the default rounding mode.
      return a.kind_ == Kind::Zero ? Special(Kind::Zero, a.negative_ && bNegative) : a;
    }
    SoftExtended result = b;
    result.negative_ = bNegative;
    return result;
  }
  // Order by magnitude: `big` carries the exponent, `small` is shifted to it.
  const bool bIsBigger =
      b.exponent_ > a.exponent_ || (b.exponent_ == a.exponent_ && b.significand_ > a.significand_);
  const SoftExtended& big = bIsBigger ? b : a;
  const SoftExtended& small = bIsBigger ? a : b;
  const bool bigNegative = bIsBigger ? bNegative : a.negative_;
  const bool smallNegative = bIsBigger ? a.negative_ : bNegative;
  const int distance = big.exponent_ - small.exponent_;
  // Both significands with their top bit at bit 126 (room for a carry), the smaller one
  // shifted right with every bit it loses kept in its lowest bit ("sticky"): there are
  // more than 60 bits below the rounding point, so that bit decides only ties and exactness.
  const Wide bigWide = static_cast<Wide>(big.significand_) << 63;
  Wide smallWide = static_cast<Wide>(small.significand_) << 63;
  if (distance >= 127) {
    smallWide = 1;
  } else if (distance > 0) {
    const Wide shifted = smallWide >> distance;
    smallWide = shifted | ((shifted << distance) != smallWide ? 1 : 0);
  }
  if (bigNegative == smallNegative) {
    const Wide sum = bigWide + smallWide;
    if (sum >> 127) return Rounded(bigNegative, big.exponent_ + 1, sum);
    return Rounded(bigNegative, big.exponent_, sum << 1);
  }
  const Wide difference = bigWide - smallWide;
  if (difference == 0) return SoftExtended();
  const uint64_t high = static_cast<uint64_t>(difference >> 64);
  const int leadingZeros =
      high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<uint64_t>(difference));
  return Rounded(bigNegative, big.exponent_ + 1 - leadingZeros, difference << leadingZeros);
}

constexpr SoftExtended SoftExtended::Multiply(const SoftExtended& a, const SoftExtended& b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) {
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return NaN();
    const bool anInfinity = a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite;
    const bool aZero = a.kind_ == Kind::Zero || b.kind_ == Kind::Zero;
    if (anInfinity) return aZero ? NaN() : Special(Kind::Infinite, negative);
    return Special(Kind::Zero, negative);
  }
  const Wide product = static_cast<Wide>(a.significand_) * b.significand_;  // 2^126 .. 2^128
  const int32_t exponent = a.exponent_ + b.exponent_;
  if (product >> 127) return Rounded(negative, exponent + 1, product);
  return Rounded(negative, exponent, product << 1);
}

constexpr SoftExtended SoftExtended::Divide(const SoftExtended& a, const SoftExtended& b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ != Kind::Finite || b.kind_ != Kind::Finite) {
    if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return NaN();
    if (a.kind_ == Kind::Infinite) return b.kind_ == Kind::Infinite ? NaN() : Special(Kind::Infinite, negative);
    if (b.kind_ == Kind::Infinite) return Special(Kind::Zero, negative);
    if (b.kind_ == Kind::Zero) return a.kind_ == Kind::Zero ? NaN() : Special(Kind::Infinite, negative);
    return Special(Kind::Zero, negative);  // 0 / finite
  }
  // floor(a / b * 2^65) and whether anything is left: 65 or 66 bits, so the bit after the
  // 64th is always known and the remainder tells ties from nearer values.
  const Wide numerator = static_cast<Wide>(a.significand_) << 64;
  Wide quotient = numerator / b.significand_;
  Wide remainder = (numerator % b.significand_) << 1;
  quotient <<= 1;
  if (remainder >= b.significand_) {
    quotient |= 1;
    remainder -= b.significand_;
  }
  const int top = 127 - std::countl_zero(static_cast<uint64_t>(quotient >> 64));  // bit 64 or 65
  const Wide wide = (quotient << (127 - top)) | (remainder != 0 ? 1 : 0);
  return Rounded(negative, a.exponent_ - b.exponent_ + (top - 65), wide);
}

constexpr std::partial_ordering SoftExtended::Compare(const SoftExtended& a, const SoftExtended& b) {
  if (a.kind_ == Kind::NaN || b.kind_ == Kind::NaN) return std::partial_ordering::unordered;
  if (a.kind_ == Kind::Zero && b.kind_ == Kind::Zero) return std::partial_ordering::equivalent;
  if (a.negative_ != b.negative_ || a.kind_ == Kind::Zero || b.kind_ == Kind::Zero) {
    // Different signs, or one zero: the sign of the non-zero one decides.
    const int aSign = a.kind_ == Kind::Zero ? 0 : (a.negative_ ? -1 : 1);
    const int bSign = b.kind_ == Kind::Zero ? 0 : (b.negative_ ? -1 : 1);
    return aSign <=> bSign;
  }
  // Same sign, both non-zero: order the magnitudes, then flip for negatives.
  std::strong_ordering magnitude = std::strong_ordering::equal;
  if (a.kind_ == Kind::Infinite || b.kind_ == Kind::Infinite) {
    magnitude = (a.kind_ == Kind::Infinite) <=> (b.kind_ == Kind::Infinite);
  } else if (a.exponent_ != b.exponent_) {
    magnitude = a.exponent_ <=> b.exponent_;
  } else {
    magnitude = a.significand_ <=> b.significand_;
  }
  return a.negative_ ? 0 <=> magnitude : magnitude <=> 0;
}

constexpr SoftExtended SoftExtended::RoundToWhole() const {
  if (kind_ != Kind::Finite || exponent_ >= 63) return *this;
  if (exponent_ < -1) return Special(Kind::Zero, negative_);  // below one half
  const uint64_t whole = RoundOff(significand_, 63 - exponent_);
  if (whole == 0) return Special(Kind::Zero, negative_);
  SoftExtended result(whole);
  result.negative_ = negative_;
  return result;
}

constexpr SoftExtended SoftExtended::Sqrt() const {
  if (kind_ == Kind::Zero || kind_ == Kind::NaN) return *this;
  if (negative_) return NaN();
  if (kind_ == Kind::Infinite) return *this;
  // The value is N * 2^(2k) with N = significand << 63 or << 64 (2^126 <= N < 2^128), so
  // its root is sqrt(N) * 2^k with sqrt(N) in 2^63 .. 2^64: the integer root r and its
  // remainder N - r^2 decide the rounding (the root of a whole N is never a tie).
  const int shift = (exponent_ & 1) ? 64 : 63;  // makes exponent_ - 63 - shift even
  Wide rest = static_cast<Wide>(significand_) << shift;
  Wide root = 0;
  for (Wide bit = Wide{1} << 126; bit != 0; bit >>= 2) {
    if (rest >= root + bit) {
      rest -= root + bit;
      root = (root >> 1) + bit;
    } else {
      root >>= 1;
    }
  }
  uint64_t significand = static_cast<uint64_t>(root);
  int32_t exponent = 63 + (exponent_ - 63 - shift) / 2;
  if (rest > root && ++significand == 0) {  // rounds up, possibly to 2^64
    significand = uint64_t{1} << 63;
    ++exponent;
  }
  return FromParts(false, exponent, significand);
}

}  // namespace hm::common
