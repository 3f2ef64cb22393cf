// A loss walked in a real window with real mouse and key events, from a first start: level 1
// won from the map and its stars shown, on to level 2, a pause and a resume with Escape in the
// middle of a volley, level 2 lost at the death line, the revive declined, the lost result's
// replay back to a fresh level 2 that plays; then the window closed, and the game started again
// on the same data folder keeps the progress.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "boot/gameRoot.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AddItemEffectCon.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemObjCon.h"
#include "harness/PlaySession.h"
#include "harness/TempDir.h"
#include "hud/StarEffect.h"
#include "hud/gameBodyUI.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGdprCon.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "tests/frontend/LevelBotAims.h"
#include "tests/frontend/WindowCloser.h"
#include "tests/frontend/WindowGame.h"
#include "tests/frontend/WindowWalk.h"

namespace {
constexpr int kLossWidth = 360, kLossHeight = 640, kLossFramesPerSecond = 30;
constexpr int kLossConsentAgree = 1;
// Nearly straight up, on either side: the balls pass the bricks by and the board comes down.
constexpr float kLosingAims[] = {357, 3};
constexpr int kMostVolleysToLose = 16;

// What a board shows: each cell's kind, number and place, in a fixed order.
using Board = std::vector<std::tuple<int, int, long, long>>;
Board boardOf(GameContrl& game) {
  Board board;
  for (const ItemObjCon* cell : game.BoardCells()) {
    if (!cell->gameObject()->activeInHierarchy()) continue;
    const Vector3 p = cell->transform().localPosition();
    board.emplace_back(cell->m_nItemType, cell->nValue, std::lround(p.x * 100),
                       std::lround(p.z * 100));
  }
  std::sort(board.begin(), board.end());
  return board;
}

std::vector<Vector3> ballsInFlight(GameContrl& game) {
  std::vector<Vector3> at;
  for (auto& ball : game.AllButtleItemList)
    if (ball) at.push_back(ball->transform().position());
  return at;
}

bool shown(const Ref<GameObject>& go) {
  return go && go->activeInHierarchy();
}

// The result stars lit, read off their pictures.
int litResultStars(gameBodyUI& hud) {
  int lit = 0;
  for (int n = 1; n <= 3; ++n)
    if (Transform* star = hud.oStartList->transform().Find("star" + std::to_string(n)))
      if (StarEffect* effect = star->gameObject()->GetComponent<StarEffect>())
        lit += effect->bgimg && effect->bgimg->sprite &&
               effect->bgimg->sprite->name == "UI/image/gameui/xxing";
  return lit;
}
}  // namespace

TEST(LossLoop, WinGoOnPauseLoseDeclineReplayQuitAndKeepTheProgress) {
  const std::vector<float> botPlan = levelBotAims(1, kLossWidth, kLossFramesPerSecond);
  TempDir data;
  int bestOfLevelOne = 0;
  {
    Random::InitState(kLevelBotSeed);
    WindowGame w(kLossWidth, kLossHeight, data.path());
    ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
    w.sdl().setFixedFrameSeconds(1.0 / kLossFramesPerSecond);
    GameScene scene;
    ASSERT_TRUE(w.bootToGiftPopup(scene));
    w.tapAwayGainPopup();
    UIGdprCon& consent = *UICanvasCon::inst->uigdprcon;
    ASSERT_TRUE(consent.isShown());
    w.click(listEntry(&consent, kLossConsentAgree));
    PlaySession play(w.engine(), windowMouse(w));
    play.attach(scene);
    // The bot plays with the first ball; the first start's gift put another in use.
    scene.root->HeroPlayer->UseButtle(0, "loss-loop");
    mainUI& lobby = *scene.lobby;
    gameBodyUI& hud = *scene.hud;
    GameContrl& game = *scene.game;

    // Level 1 won: the result shows its stars; Continue, and level 2 from the map.
    ASSERT_NO_FATAL_FAILURE(startFromTheMap(w, lobby, game, 1));
    ASSERT_NO_FATAL_FAILURE(winWithAims(play, botPlan, kLossWidth));
    ASSERT_NO_FATAL_FAILURE(waitForTheWonResult(w, hud));
    const LevelData* won = scene.root->HeroPlayer->userData.GuanKaDicts.find(1);
    ASSERT_NE(won, nullptr);
    bestOfLevelOne = won->score;
    EXPECT_EQ(litResultStars(hud), hud.GetNowSorceStarNum(bestOfLevelOne));
    EXPECT_GT(litResultStars(hud), 0);
    w.click(hud.xygbut.get());
    ASSERT_TRUE(w.stepUntil([&] { return lobby.gameObject()->activeInHierarchy(); }, 5))
        << "Continue leads back to the map";
    w.advance(0.3);
    ASSERT_NO_FATAL_FAILURE(startFromTheMap(w, lobby, game, 2));
    const Board firstBoard = boardOf(game);
    const Vector3 firstLaunch = game.GetInitFirePos();
    const int firstBalls = game.m_nMaxButtleNum;
    ASSERT_FALSE(firstBoard.empty());

    // Escape in the middle of the first volley holds it; Escape again lets it go on.
    play.fireAtWindowPixel(kLosingAims[0], kLossWidth);
    ASSERT_TRUE(w.stepUntil([&] { return game.AllButtleItemList.size() >= 2; }, 3));
    pressEscape(w);
    ASSERT_TRUE(shown(hud.oResultUI)) << "the pause window";
    EXPECT_EQ(hud.nOpenType, 2);
    EXPECT_EQ(game.nStartGame, 2);
    const std::vector<Vector3> held = ballsInFlight(game);
    w.advance(1);
    EXPECT_EQ(ballsInFlight(game), held) << "the balls stand still in the pause";
    pressEscape(w);
    EXPECT_FALSE(shown(hud.oResultUI));
    EXPECT_EQ(game.nStartGame, 1);
    ASSERT_TRUE(play.waitVolley(60)) << "the volley ends after the pause";

    // Lose it: the revive is offered, and only the revive.
    for (int volley = 1; volley < kMostVolleysToLose && !shown(hud.oFuHuo); ++volley) {
      play.fireAtWindowPixel(kLosingAims[volley % 2], kLossWidth);
      ASSERT_TRUE(play.waitVolley(60)) << "volley " << volley + 1 << " never ended";
    }
    ASSERT_TRUE(shown(hud.oFuHuo)) << "not lost in " << kMostVolleysToLose << " volleys";
    EXPECT_FALSE(play.levelRecorded());
    EXPECT_EQ(hud.nOpenType, 1);
    EXPECT_TRUE(shown(hud.oAdsBut));
    EXPECT_FALSE(shown(hud.zjmbut) || shown(hud.xygbut) || shown(hud.cxyxbut));
    w.advance(0.3);

    // No thanks: the lost result, with the lobby and the replay, and no going on.
    w.click(hud.oNoThanksBut.get());
    EXPECT_EQ(hud.nOpenType, 4);
    EXPECT_FALSE(shown(hud.oFuHuo));
    EXPECT_TRUE(shown(hud.zjmbut));
    EXPECT_TRUE(shown(hud.cxyxbut) && UIClick::IsInteractable(hud.cxyxbut.get()));
    EXPECT_FALSE(UIClick::IsInteractable(hud.xygbut.get()));
    EXPECT_EQ(game.nStartGame, 2);
    w.advance(0.3);

    // Replay: level 2 again from its start, and it plays.
    w.click(hud.cxyxbut.get());
    ASSERT_TRUE(w.stepUntil([&] { return game.nStartGame == 1 && game.oBullet; }, 10))
        << "the replay starts";
    w.advance(0.6);
    EXPECT_FALSE(shown(hud.oResultUI));
    EXPECT_EQ(game.m_nGameLevel, 2);
    EXPECT_EQ(hud.m_nNowSorce, 0);
    EXPECT_EQ(hud.tSorceNum->text, "0");
    EXPECT_EQ(boardOf(game), firstBoard) << "a fresh board";
    EXPECT_EQ(game.GetInitFirePos(), firstLaunch);
    EXPECT_EQ(game.m_nMaxButtleNum, firstBalls);
    EXPECT_FALSE(game.isFire);
    play.fireAtWindowPixel(kLosingAims[0], kLossWidth);
    EXPECT_TRUE(w.stepUntil([&] { return game.isFire; }, 1)) << "a shot after the replay";
    ASSERT_TRUE(play.waitVolley(60));
    EXPECT_GT(hud.m_nFireNum, 0);

    // The window's close button ends the game.
    ASSERT_TRUE(sendCloseRequest("Brick Volley"));
    EXPECT_EQ(w.engine().run(), 0);
  }

  // Started again on the same folder: no question asked twice, level 1 passed, level 2 open.
  WindowGame w(kLossWidth, kLossHeight, data.path());
  ASSERT_TRUE(w.ok());
  GameScene scene;
  ASSERT_TRUE(w.bootToGiftPopup(scene));
  AddItemEffectCon& gift = *UICanvasCon::inst->uiItemEffectCon;
  if (gift.gameObject()->activeSelf()) w.tapAwayGainPopup();  // a new day's gift
  w.advance(0.5);
  EXPECT_FALSE(UICanvasCon::inst->uigdprcon->isShown()) << "consent was answered";
  ASSERT_TRUE(scene.lobby->gameObject()->activeInHierarchy());
  OneMapItem* passed = mapNode(*scene.lobby, 1);
  OneMapItem* next = mapNode(*scene.lobby, 2);
  ASSERT_TRUE(passed && next);
  EXPECT_EQ(passed->nIsLuck, 2) << "level 1 passed";
  EXPECT_EQ(next->nIsLuck, 1) << "level 2 open";
  const LevelData* kept = scene.root->HeroPlayer->userData.GuanKaDicts.find(1);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->score, bestOfLevelOne);
}
