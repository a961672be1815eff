// The software extended form against the x87: on x86-64 millions of random operands go
// through both and the bits must agree; everywhere, a few values whose bits are known.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>

#include "common/extended.h"
#include "common/numbers.h"

namespace hm::common {
namespace {

using namespace extended_literals;

#if HOLLOWMERE_X87_EXTENDED
// A thread that starts with a 53-bit significand, as Windows starts threads, forms extended
// values as the program's first thread does once it has called UseExtendedPrecision.
TEST(Extended, AThreadStartedAt53BitsGetsTheFullSignificandBack) {
  const auto third = [] {
    volatile long double one = 1.0L;
    return one / 3;
  };
  const long double expected = third();
  long double atDoubleWidth = 0, restored = 0;
  std::thread([&] {
    const uint16_t doubleWidth = 0x027F;
    __asm__ volatile("fldcw %0" : : "m"(doubleWidth));
    atDoubleWidth = third();
    UseExtendedPrecision();
    restored = third();
  }).join();
  EXPECT_NE(atDoubleWidth, expected);
  EXPECT_EQ(restored, expected);
}
#endif

// The bits every form must give, known from the x87: 1/3, pi, 0.1 and a tie.
TEST(Extended, KnownValuesHaveTheX87Bits) {
  const SoftExtended third = SoftExtended(1) / 3;
  EXPECT_EQ(third.Significand(), 0xAAAAAAAAAAAAAAABu);
  EXPECT_EQ(third.Exponent(), -2);
  const SoftExtended tenth = SoftExtended(1) / 10;
  EXPECT_EQ(tenth.Significand(), 0xCCCCCCCCCCCCCCCDu);
  // 2^64 + 1 is halfway between two neighbours and goes to the even one, 2^64; one more
  // goes up.
  EXPECT_EQ(SoftExtended(uint64_t{1} << 63) * 2 + 1, SoftExtended(uint64_t{1} << 63) * 2);
  EXPECT_EQ((SoftExtended(uint64_t{1} << 63) * 2 + 3).Significand(), 0x8000000000000002u);
  EXPECT_EQ(static_cast<float>(ExtendedPi), 3.14159265f);
  EXPECT_EQ(static_cast<double>(ExtendedPi), 3.141592653589793);
}

TEST(Extended, RoundingAndConversionsAtTheEdges) {
  const Extended zero = 0;
  struct Case {
    Extended value;
    int32_t round, trunc;
  };
  const Case cases[] = {
      {Extended(5) / 2, 2, 2},   {Extended(7) / 2, 4, 3},    {Extended(-5) / 2, -2, -2},
      {Extended(1) / 2, 0, 0},   {Extended(3) / 4, 1, 0},    {Extended(1e10), INT32_MAX, INT32_MAX},
      {Extended(-1e10), INT32_MIN, INT32_MIN}, {zero / zero, 0, 0}, {1 / zero, INT32_MAX, INT32_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundToInt(c.value), c.round) << static_cast<double>(c.value);
    EXPECT_EQ(TruncToInt(c.value), c.trunc) << static_cast<double>(c.value);
  }
  // Singles: the smallest subnormal, a value that rounds to it, and one that overflows.
  EXPECT_EQ(static_cast<float>(Extended(FLT_TRUE_MIN) * 3 / 4), FLT_TRUE_MIN);
  EXPECT_EQ(static_cast<float>(Extended(FLT_TRUE_MIN) / 2), 0.0f);  // a tie, to even
  EXPECT_EQ(static_cast<float>(Extended(FLT_MAX) * 2), INFINITY);
  EXPECT_TRUE(std::isnan(static_cast<float>(zero / zero)));
}

TEST(Extended, DecimalLiteralsAreRoundedOnce) {
  EXPECT_EQ(0.04_ext, Extended(4) / 100);
  EXPECT_EQ(2723.125_ext, Extended(2723.125));
  EXPECT_EQ(static_cast<double>(0.15_ext), 0.15);
  Extended parsed = 0;
  EXPECT_EQ(ParseExtended("0.15", parsed), std::errc());
  EXPECT_EQ(parsed, 0.15_ext);
  EXPECT_EQ(ParseExtended("1e99999", parsed), std::errc::result_out_of_range);
}

TEST(Extended, SquareRootIsCorrectlyRounded) {
  EXPECT_EQ(Sqrt(Extended(16)), Extended(4));
  const Extended root2 = Sqrt(Extended(2));
  EXPECT_EQ(static_cast<double>(root2), std::sqrt(2.0));
  // r is the root rounded: (r - ulp/2)^2 < 2 < (r + ulp/2)^2 in exact arithmetic is what
  // the x87 comparison below checks on x86-64; here, that squaring goes back close to 2.
  EXPECT_LT(Abs(root2 * root2 - 2), Extended(1e-18));
}

#if defined(__x86_64__)

// The x87 value with the same bits as a software one (both are exact forms of each other).
long double ToX87(const SoftExtended& s) {
  if (s.IsNaN()) return NAN;
  if (!s.IsFinite()) return s.IsNegative() ? -INFINITY : INFINITY;
  if (s.IsZero()) return s.IsNegative() ? -0.0L : 0.0L;
  return (s.IsNegative() ? -1.0L : 1.0L) * std::ldexp(static_cast<long double>(s.Significand()), s.Exponent() - 63);
}
SoftExtended ToSoft(long double x) {
  if (std::isnan(x)) return SoftExtended::NaN();
  if (std::isinf(x)) return SoftExtended::Infinity(x < 0);
  if (x == 0) return std::signbit(x) ? -SoftExtended() : SoftExtended();
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(x), &exponent);  // 0.5 .. 1
  const auto significand = static_cast<uint64_t>(std::ldexp(fraction, 64));
  return SoftExtended::FromParts(x < 0, exponent - 1, significand);
}
[[maybe_unused]] long double AsX87(long double x) { return x; }
[[maybe_unused]] long double AsX87(const SoftExtended& s) { return ToX87(s); }
bool SameBits(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, 10) == 0;
}

// Operands of the kinds the show forms: singles, doubles, and extended results of wide and
// narrow exponent spread, with both signs, exact halves and near-equal pairs.
class Operands {
 public:
  long double Next() {
    switch (random_() % 6) {
      case 0: return Single();
      case 1: return static_cast<double>(Single()) * Single();
      case 2: return static_cast<long double>(Single()) / Single();
      case 3: return static_cast<long double>(Single()) * Single() * Single();
      case 4: return static_cast<int32_t>(random_()) / 2.0L;
      default: return std::ldexp(static_cast<long double>(random_()), static_cast<int>(random_() % 200) - 100);
    }
  }
  long double Near(long double x) { return x * (1 + std::ldexp(static_cast<long double>(random_() % 9) - 4, -60)); }
  uint64_t Bits() { return random_(); }

 private:
  float Single() {
    const float magnitude = std::ldexp(static_cast<float>(random_() >> 40), static_cast<int>(random_() % 60) - 40);
    return random_() & 1 ? -magnitude : magnitude;
  }
  std::mt19937_64 random_{20261217};
};

TEST(Extended, ArithmeticMatchesTheX87BitForBit) {
  Operands operands;
  int mismatches = 0;
  for (int i = 0; i < 1'000'000 && mismatches < 10; ++i) {
    const long double a = operands.Next();
    const long double b = operands.Bits() % 4 == 0 ? operands.Near(a) : operands.Next();
    const SoftExtended sa = ToSoft(a), sb = ToSoft(b);
    const struct {
      const char* name;
      long double x87;
      SoftExtended soft;
    } results[] = {{"+", a + b, sa + sb}, {"-", a - b, sa - sb}, {"*", a * b, sa * sb}, {"/", a / b, sa / sb},
                   {"sqrt", std::sqrt(std::fabs(a)), sa.Abs().Sqrt()}, {"rint", std::rint(a), sa.RoundToWhole()}};
    for (const auto& r : results) {
      if (!SameBits(r.x87, ToX87(r.soft))) {
        ADD_FAILURE() << r.name << " of " << static_cast<double>(a) << ", " << static_cast<double>(b);
        ++mismatches;
      }
    }
    if (static_cast<float>(a) != static_cast<float>(sa) && !std::isnan(a)) ++mismatches;
    if (std::bit_cast<uint64_t>(static_cast<double>(a)) != std::bit_cast<uint64_t>(static_cast<double>(sa))) ++mismatches;
    if ((a < b) != (sa < sb) || (a == b) != (sa == sb)) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0);
}

// sin and cos: the software form is correctly rounded in all but the rarest cases, and
// glibc's sinl and cosl on the x87 are within an ulp (about 2 % of them one ulp off), so
// every result is within an ulp and every single agrees.
TEST(Extended, SinAndCosAreWithinAnUlpOfTheX87) {
  Operands operands;
  int singleMismatches = 0, farApart = 0;
  constexpr int count = 200'000;
  for (int i = 0; i < count; ++i) {
    const long double angle = std::fmod(operands.Next(), 100.0L);
    const SoftExtended soft = ToSoft(angle);
    for (const auto& [x87, result] : {std::pair{std::sin(angle), SoftSin(soft)}, std::pair{std::cos(angle), SoftCos(soft)}}) {
      if (static_cast<float>(x87) != static_cast<float>(result)) ++singleMismatches;
      const long double soft = ToX87(result);
      if (!SameBits(x87, soft) && !SameBits(std::nextafter(x87, soft), soft)) ++farApart;
    }
  }
  EXPECT_EQ(singleMismatches, 0);
  EXPECT_EQ(farApart, 0);
}

TEST(Extended, ConstantsAndLiteralsMatchTheX87) {
  EXPECT_TRUE(SameBits(ToX87(SoftExtended::FromParts(false, 1, 0xC90FDAA22168C235)), std::numbers::pi_v<long double>));
  EXPECT_TRUE(SameBits(ToX87(SoftExtended(730) / 3), 730.0L / 3.0L));
  EXPECT_TRUE(SameBits(AsX87(0.15_ext), 0.15L));
  EXPECT_TRUE(SameBits(AsX87(0.001_ext), 0.001L));
  EXPECT_TRUE(SameBits(AsX87(ExtendedPi), std::numbers::pi_v<long double>));
  SoftExtended parsed;
  ASSERT_EQ(SoftParse("-1234.5678e-3", parsed), std::errc());
  EXPECT_TRUE(SameBits(ToX87(parsed), -1234.5678e-3L));
}

#endif

}  // namespace
}  // namespace hm::common
