/*
 * Checks that slider values cover a 170 degree arc starting at 275, wrapping past 360: 0.75 gives
 * 402.5 - 360 = 42.5.
 */
#include <gtest/gtest.h>

#include "lobby/SliderEventCon.h"

TEST(SliderEventCon, SliderValuesAimAcrossTheTop) {
  const struct {
    float value, angle;
  } cases[] = {{0, 275}, {0.25f, 317.5f}, {0.5f, 360}, {0.75f, 42.5f}, {1, 85}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(SliderEventCon::AngleOf(c.value), c.angle) << c.value;
}
