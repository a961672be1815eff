// The shared generator's exact sequence from seed 0.
#include <gtest/gtest.h>

#include "scenes/random.h"

namespace hm::scenes {
namespace {

TEST(Random, FirstValuesFromSeedZero) {
  ResetRandom();
  const uint32_t expected[] = {0, 3, 86, 20, 27, 67, 31, 16, 37, 42};
  for (uint32_t value : expected) EXPECT_EQ(Random(100), value);
  EXPECT_EQ(RandomSeed(), 1828254910u);  // the seed after ten draws
  ResetRandom();
  Random(1000000);
  Random(1000000);
  EXPECT_EQ(Random(1000000), 861048u);  // high bits of n * 3698175007
  EXPECT_EQ(Random(0), 0u);
  ResetRandom();
}

}  // namespace
}  // namespace hm::scenes
