// The timeline's slot edges and the end of the show.
#include <gtest/gtest.h>

#include "shell/timeline.h"

namespace hm::shell {
namespace {

// Checks FindSlot on both sides of slot boundaries, and that it and IsShowOver agree on where the
// show ends.
TEST(Timeline, SlotEdges) {
  struct Case {
    int32_t showTime;
    int slot;
    int32_t t;
  };
  // Slots 0 and 1 last 21785 ms, the later ones 43570. t counts from the slot's start: 87139 -
  // 43570 = 43569. A negative time stays in slot 0 with negative t.
  const Case cases[] = {
      {-5, 0, -5},         {0, 0, 0},          {21784, 0, 21784},   {21785, 1, 0},
      {43569, 1, 21784},   {43570, 2, 0},      {87139, 2, 43569},   {87140, 3, 0},
      {130710, 4, 0},      {174280, 5, 0},     {217850, 6, 0},      {261420, 7, 0},
      {304990, 8, 0},      {348560, 9, 0},     {392129, 9, 43569},
  };
  for (const Case& c : cases) {
    const auto call = FindSlot(c.showTime);
    ASSERT_TRUE(call.has_value()) << c.showTime;
    EXPECT_EQ(call->slot, c.slot) << c.showTime;
    EXPECT_EQ(call->t, c.t) << c.showTime;
  }
}

TEST(Timeline, ShowEndsAfterTheLastSlot) {
  EXPECT_FALSE(FindSlot(392130).has_value());
  EXPECT_FALSE(IsShowOver(392129));
  EXPECT_TRUE(IsShowOver(392130));
}

}  // namespace
}  // namespace hm::shell
