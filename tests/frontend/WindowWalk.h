#pragma once
// A player's steps through the game in a real window, with real mouse and key events: from the
// map into a level, won with the level bot's aims, and from its result back to the map. Shared
// by the window tests that walk the whole game.
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include "engine/ui/LoopListView.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "hud/UIAddStarCon.h"
#include "hud/UIGuideCon.h"
#include "hud/gameBodyUI.h"
#include "lobby/OneMapGroup.h"
#include "lobby/OneMapItem.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIStarRewardCon.h"
#include "lobby/mainUI.h"
#include "tests/frontend/WindowGame.h"

/// The map node of `level` among the rows the map shows; null when it is not shown.
inline OneMapItem* mapNode(mainUI& lobby, int level) {
  LoopListView& list = *lobby.mLoopListView;
  for (int row = 0; row < list.ItemTotalCount(); ++row)
    if (LoopListViewItem* item = list.GetShownItemByItemIndex(row))
      for (auto& n : item->gameObject()->GetComponent<OneMapGroup>()->mItemList)
        if (n && n->mapBaseXml && n->GetMapId() == level) return n.get();
  return nullptr;
}

/// Control `n` of a window's list; null when the window or the control is missing.
inline GameObject* listEntry(Component* window, int n) {
  UIGameObjList* list = window ? window->gameObject()->GetComponent<UIGameObjList>() : nullptr;
  return list ? list->Get_GameObj(n) : nullptr;
}

inline void pressEscape(WindowGame& w) {
  SdlPlatform::pushKeyEvent(KeyCode::Escape);
  w.advance(0.1);
}

/// A session's presses, moves and releases as the window's mouse events.
inline PlaySession::PointerInput windowMouse(WindowGame& w) {
  return [&w](PlaySession::Pointer kind, Vector2 at) {
    w.mouse(kind == PlaySession::Pointer::Down   ? SdlPlatform::PointerEvent::Down
            : kind == PlaySession::Pointer::Move ? SdlPlatform::PointerEvent::Move
                                                 : SdlPlatform::PointerEvent::Up,
            at);
  };
}

/// Clicks `level` on the map, then Start in its preview, and waits until it is ready for
/// aiming; a guide that opens over the first board is sent away with the back key.
inline void startFromTheMap(WindowGame& w, mainUI& lobby, GameContrl& game, int level) {
  OneMapItem* node = mapNode(lobby, level);
  ASSERT_NE(node, nullptr) << "level " << level << " on the map";
  w.click(node->gameObject());
  ASSERT_TRUE(w.stepUntil([&] { return lobby.InPreview(); }, 5)) << "the preview";
  w.advance(0.4);
  w.click(lobby.beginGameBut.get());
  ASSERT_TRUE(w.stepUntil([&] { return game.nStartGame == 1 && game.oBullet; }, 10))
      << "level " << level << " starts";
  EXPECT_EQ(game.m_nGameLevel, level);
  w.advance(0.6);
  if (UIGuideCon::inst && UIGuideCon::inst->gameObject()->activeSelf()) pressEscape(w);
}

/// Plays the level to its win with `aims` (the level bot's, for a window `pixelsAcross` wide),
/// then other aims should those not win it in the window; a failure when the bot's did not.
inline void winWithAims(PlaySession& play, const std::vector<float>& aims, int pixelsAcross) {
  // Both sides, steep and shallow.
  constexpr float kFallbackAims[] = {60, 300, 25, 335, 75, 285, 10, 350};
  std::vector<float> plan = aims;
  plan.insert(plan.end(), std::begin(kFallbackAims), std::end(kFallbackAims));
  size_t shots = 0;
  for (; shots < plan.size() && !play.levelRecorded(); ++shots) {
    play.fireAtWindowPixel(plan[shots], pixelsAcross);
    ASSERT_TRUE(play.waitVolleyOrRecord(120)) << "volley " << shots + 1 << " never ended";
  }
  ASSERT_TRUE(play.levelRecorded()) << "not won in " << shots << " volleys";
  if (shots > aims.size()) ADD_FAILURE() << "the bot's aims did not win it in the window";
}

/// Waits until a won level's result stands with its buttons, turning down with the back key
/// the windows that may open over it (the star reward, the offer of a third star).
inline void waitForTheWonResult(WindowGame& w, gameBodyUI& hud) {
  ASSERT_TRUE(w.stepUntil(
      [&] { return hud.xygbut->activeInHierarchy() && UIClick::IsInteractable(hud.xygbut.get()); },
      10))
      << "the result's buttons";
  EXPECT_EQ(hud.nOpenType, 0) << "a win";
  // The window scales up in a fifth of a second: click once it stands.
  w.advance(0.3);
  UIStarRewardCon& stars = *UICanvasCon::inst->uiStarRewardCon;
  for (int i = 0; i < 2; ++i)
    if (stars.isShown() ||
        (hud.uiAddStarCon && hud.uiAddStarCon->gameObject()->activeInHierarchy())) {
      pressEscape(w);
      w.advance(0.4);
    }
}
