// The shop in a real window: rows for the props (two for sale, the rest locked), the balance, and
// the free-diamond video buttons with their red dots; a real mouse click on plus.
#include <gtest/gtest.h>

#include "boot/gameRoot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/OneStoreItem.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIStore.h"
#include "profile/NetLiving.h"
#include "scene/BoardScene.h"
#include "tests/frontend/WindowGame.h"

namespace {
// White lettering on the button does not count: it passes the green limit, but its red of 1 is
// over 0.4.
bool shopGreen(Color c) {
  return c.g > 0.55f && c.r < 0.4f && c.b < 0.55f;
}
bool shopRed(Color c) {
  return c.r > 0.7f && c.g < 0.45f && c.b < 0.45f;
}
bool white(Color c) {
  return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
}  // namespace

TEST(ShopScreen, PropsForSaleLockedPropsAndFreeDiamonds) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  ASSERT_TRUE(w.boot(scene));
  UserData& record = scene.root->HeroPlayer->userData;
  record.szSkillData.clear();
  // Entering only the unlock levels of props 1 and 2 leaves prop 3, checked below, locked.
  for (int id : {1, 2}) {
    record.mapLuckDict[scene.root->dapjuXmlDict.find(id)->nLockLv] = 2;
    record.szSkillData[id] = id;
  }
  record.diamond = 100;
  record.nLastUserTime = DateTime::Now();
  record.nLookVideo = 7;

  UICanvasCon::inst->OnStroeUI();
  w.advance(0.4);
  UIStore& shop = *UIStore::inst;
  ASSERT_TRUE(shop.isShown());
  Transform* first = shop.oListContent->transform().Find("1");
  ASSERT_NE(first, nullptr);
  OneStoreItem& row = *first->gameObject()->GetComponent<OneStoreItem>();
  // A screen point with its origin at the bottom, which is what mouse events take; pixelOf() flips
  // y because it looks into a screenshot.
  const Vector2 plus = RectTransform::Of(row.bAdd.get())->screenPosition();
  w.mouse(SdlPlatform::PointerEvent::Down, plus);
  // mouse() only pushes the event; this step lets the game handle the press before the release
  // arrives.
  w.advance(kFrame);
  w.mouse(SdlPlatform::PointerEvent::Up, plus);
  w.advance(0.1);
  EXPECT_EQ(row.Quantity(), 2);
  EXPECT_EQ(row.tPrice->text, "60");

  const int height = w.sdl().screenHeight();
  // A copy, since capture() returns a reference to the platform's own frame.
  const FramePixels shot = w.capture("shop");
  // Radius 20 covers 41 x 41 = 1681 pixels, of which more than 200 must be green.
  EXPECT_GT(countNear(shot, pixelOf(row.bBuy.get(), height), 20, shopGreen), 200)
      << "the buy button of a prop for sale";
  EXPECT_GT(countNear(shot, pixelOf(row.tPrice->gameObject(), height), 20, white), 15)
      << "its total price";
  Transform* locked = shop.oListContent->transform().Find("3");
  ASSERT_NE(locked, nullptr);
  OneStoreItem& lockedRow = *locked->gameObject()->GetComponent<OneStoreItem>();
  // The same box size as for prop 1, so under 50 here against over 200 there tells dimmed from
  // bright.
  EXPECT_LT(countNear(shot, pixelOf(lockedRow.bBuy.get(), height), 20, shopGreen), 50)
      << "a locked prop's button is dimmed";
  EXPECT_GT(countNear(shot, pixelOf(lockedRow.tLock->gameObject(), height), 30, white), 15)
      << "and names its unlock level";
  for (int i = 0; i < 2; ++i)
    EXPECT_GT(countNear(shot, pixelOf(shop.oRedDot[i].get(), height), 8, shopRed), 80)
        << "red dot " << i;
  EXPECT_GT(countNear(shot, pixelOf(shop.tDiamondNum->gameObject(), height), 25, white), 20)
      << "the balance";
}
