// The daily star reward window in a real window: two of today's three tiers reached, the bar
// filled to today's stars, then the reward taken with the mouse and its popup over the window.
#include <gtest/gtest.h>

#include "boot/gameRoot.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/AddItemEffectCon.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIStarRewardCon.h"
#include "profile/NetLiving.h"
#include "scene/BoardScene.h"
#include "tests/frontend/WindowGame.h"

namespace {
struct Px {
  int x, y;
};

Px screenPixel(Vector2 screen, int height) {
  return {static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y)};
}

int countNear(const FramePixels& f, Px at, int radius, bool (*match)(Color)) {
  int n = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) n += match(f.at(at.x + dx, at.y + dy)) ? 1 : 0;
  return n;
}

bool gold(Color c) {
  return c.r > 0.85f && c.g > 0.75f && c.b < 0.55f;
}
bool claimGreen(Color c) {
  return c.g > 0.8f && c.r < 0.35f && c.b < 0.35f;
}
bool starWhite(Color c) {
  return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
}  // namespace

TEST(StarRewardScreens, TiersBarAndTheTakenReward) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  ASSERT_TRUE(w.boot(scene));
  NetLiving& hero = *scene.root->HeroPlayer;
  // A first day's tiers need 3, 6 and 9 stars: 7 reach the first two.
  hero.CheckStarReward();
  ASSERT_EQ(hero.userData.m_nNowRewardID, 1);
  hero.userData.m_nNowDayStarNum = 7;
  UICanvasCon::inst->OpenStarRewardWin(0);
  // The opening, then the bar's 1 s fill.
  w.advance(1.5);
  UIStarRewardCon& window = *UICanvasCon::inst->uiStarRewardCon;
  UIGameObjList& list = *window.gameObject()->GetComponent<UIGameObjList>();
  const int height = w.sdl().screenHeight();
  const FramePixels shot = w.capture("star-reward");

  // The bar: gold up to 7/9 of its length, dark after it.
  Vector2 bar[4];
  RectTransform::Of(list.Get_GameObj(6))->GetScreenCorners(bar);
  const float left = bar[0].x, right = bar[2].x, y = (bar[0].y + bar[1].y) / 2;
  const auto along = [&](float share) {
    return screenPixel({left + share * (right - left), y}, height);
  };
  EXPECT_GT(countNear(shot, along(0.4f), 3, gold), 30) << "filled part";
  EXPECT_EQ(countNear(shot, along(0.9f), 3, gold), 0) << "the part not reached";
  // Tiers 1 and 2 show their amounts in green, tier 3 in white.
  const auto at = [&](int n) {
    return screenPixel(RectTransform::Of(list.Get_GameObj(n))->screenPosition(), height);
  };
  EXPECT_GT(countNear(shot, at(8), 25, claimGreen), 10) << "tier 1 reached";
  EXPECT_GT(countNear(shot, at(10), 25, claimGreen), 10) << "tier 2 reached";
  EXPECT_EQ(countNear(shot, at(12), 25, claimGreen), 0) << "tier 3 not reached";
  EXPECT_GT(countNear(shot, at(12), 25, starWhite), 10);
  EXPECT_GT(countNear(shot, at(16), 60, starWhite), 20) << "the countdown";

  // A watched video pays both tiers at once; the popup lies over the window.
  window.OnLookVideoBack(1);
  AddItemEffectCon& popup = *UICanvasCon::inst->uiItemEffectCon;
  ASSERT_TRUE(w.stepUntil([&] { return popup.gameObject()->activeSelf(); }, 2));
  w.advance(0.2);
  const FramePixels taken = w.capture("star-reward-taken");
  EXPECT_EQ(hero.userData.szStarRewardData, (std::vector<int>{1, 2}));
  ASSERT_EQ(popup.oList->transform().childCount(), 2) << "diamonds and a prop";
  GameObject* firstRow = popup.oList->transform().GetChild(0)->gameObject();
  EXPECT_GT(countNear(taken, screenPixel(RectTransform::Of(firstRow)->screenPosition(), height), 60,
                      gold),
            30)
      << "the popup's row over the window";
}
