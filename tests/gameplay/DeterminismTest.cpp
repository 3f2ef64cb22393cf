// The same seed plays a level the same way: every ball's path, every number and the score.
#include <cstring>

#include "engine/platform/Random.h"
#include "gameplay/ButtleItemCon.h"
#include "tests/gameplay/BoardFixture.h"

namespace {

// A running hash of what the board shows, sampled every frame of three volleys of level 2.
std::uint64_t playLevel2(std::uint32_t seed) {
  BoardFixture f;
  Random::InitState(seed);
  EXPECT_TRUE(f.play.startLevel(2));
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&hash](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  };
  for (float aim : {15.0f, 340.0f, 60.0f}) {
    f.play.fireAt(aim);
    f.t.stepUntil(
        [&] {
          for (auto& ref : f.g().AllButtleItemList) {
            const Vector3 p = ref->transform().position();
            mix(&p, sizeof p);
          }
          for (ItemObjCon* cell : f.g().BoardCells()) mix(&cell->nValue, sizeof cell->nValue);
          mix(&f.hud().m_nNowSorce, sizeof(int));
          return !f.g().isFire && !f.g().bMoveEffect && f.g().oBullet;
        },
        120);
  }
  return hash;
}

}  // namespace

TEST(GameContrlDeterminism, TwoRunsWithTheSameSeedAreIdentical) {
  EXPECT_EQ(playLevel2(42), playLevel2(42));
}
