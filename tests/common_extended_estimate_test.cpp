// The double estimates' decisions (common/extended_estimate.h): a single is taken from an
// estimate only when every value within its bound rounds to it, and the flares' depth test
// in double answers as the extended one does.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "common/extended.h"
#include "common/extended_estimate.h"

namespace hm::common {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

std::optional<float> Within(double value, double error) {
  float single;
  if (!SingleWithin(value, error, single)) return std::nullopt;
  return single;
}

// Halfway points between two singles, zeros, NaN and the edge of the singles' range: with
// no error a halfway point rounds to even, as the conversion of the exact value does; with
// an error around it (the smallest a bound can be: 2^-50 of the value), or a zero whose
// sign is unknown, it goes to the exact form.
TEST(ExtendedEstimate, SingleWithinTakesOnlyASingleEveryValueInTheBoundRoundsTo) {
  const double halfwayAboveOne = 1 + 0x1p-24;        // between 1 and 1 + 2^-23
  const double halfwayAboveNext = 1 + 3 * 0x1p-24;   // between 1 + 2^-23 and 1 + 2^-22
  const double halfwayToOverflow = 0x1.ffffffp127;   // FLT_MAX + half its last place
  const struct {
    double value, error;
    std::optional<float> expected;
  } cases[] = {
      {1.5, 0, 1.5f},
      {1.5, 0x1p-40, 1.5f},
      {-1.5, 0x1p-40, -1.5f},
      {halfwayAboveOne, 0, 1.0f},
      {halfwayAboveNext, 0, 1 + 0x1p-22f},
      {-halfwayAboveOne, 0, -1.0f},
      {halfwayAboveOne, 0x1p-50, std::nullopt},
      {halfwayAboveOne + 0x1p-40, 0x1p-50, 1 + 0x1p-23f},
      {halfwayAboveOne - 0x1p-40, 0x1p-50, 1.0f},
      {0.0, 0, std::nullopt},
      {-0.0, 0, std::nullopt},
      {0x1p-200, 0x1p-250, std::nullopt},  // rounds to a zero: its sign is left to the exact form
      {std::nan(""), 0, std::nullopt},
      {std::nan(""), std::nan(""), std::nullopt},
      {1.5, Infinity, std::nullopt},
      {static_cast<double>(FLT_MAX), 0x1p80, FLT_MAX},
      {halfwayToOverflow, 0, std::numeric_limits<float>::infinity()},
      {halfwayToOverflow, 0x1p80, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Within(c.value, c.error), c.expected) << c.value << " within " << c.error;
    if (c.expected && c.error == 0) {
      EXPECT_EQ(*c.expected, static_cast<float>(Extended(c.value))) << "the exact value's own rounding";
    }
  }
}

// flares.cpp compares 1/cz formed in double with stored singles: for singles next to 1/cz
// and 1/cz itself where it is a single, the answer is the extended quotient's.
TEST(ExtendedEstimate, AReciprocalInDoubleComparesWithSinglesAsTheExtendedOne) {
  std::mt19937 random(20261217);
  std::uniform_real_distribution<float> depths(30.0f, 100000.0f);
  int mismatches = 0;
  for (int i = 0; i < 200'000; ++i) {
    const float cz = i < 16 ? static_cast<float>(32 << i) : depths(random);  // powers of two: 1/cz is a single
    const double inDouble = 1.0 / cz;
    const Extended inExtended = Extended(1) / cz;
    const float nearest = static_cast<float>(inDouble);
    for (const float stored : {std::nextafter(nearest, 0.0f), nearest, std::nextafter(nearest, 1.0f)}) {
      if ((inDouble > stored) != (inExtended > stored)) ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
}  // namespace hm::common
