/*
 * Checks that the seeded random source repeats and respects its bounds, and that stored
 * preferences outlive a reload.
 */
#include <gtest/gtest.h>

#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/TestEngine.h"

TEST(RandomTest, IntRangeNeverReturnsUpperBoundAndSeedRepeats) {
  Random::InitState(7);
  std::vector<int> first;
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(3, 8);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 8);
    sawLow |= v == 3;
    if (i < 20) first.push_back(v);
  }
  EXPECT_TRUE(sawLow);
  // An empty range gives back its lower bound rather than failing.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(7);
  // Same seed, same calls from the start: the first 20 draws must match.
  for (int v : first) EXPECT_EQ(Random::Range(3, 8), v);
}

TEST(PlayerPrefsTest, ValuesSurviveAReload) {
  TestEngine t;
  PlayerPrefs::SetFloat("music", 0.25f);
  PlayerPrefs::SetInt("n", 3);
  PlayerPrefs::SetString("s", "x");
  PlayerPrefs::Reload();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music", 1), 0.25f);
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 3);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "x");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
}
