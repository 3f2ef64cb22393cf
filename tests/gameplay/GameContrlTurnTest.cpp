// Turn resolution and the ways out of a turn, played headless.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "audio/CPlayerSound.h"
#include "boot/gameRoot.h"
#include "engine/render/Animator.h"
#include "engine/time/Time.h"
#include "gameplay/ButtleItemCon.h"
#include "profile/NetLiving.h"
#include "services/DesktopSdk.h"
#include "tests/gameplay/BoardFixture.h"

namespace {

// Row index i stands at z = 19 - 3 i; index 11 is z = -14, one advance above the death line.
constexpr const char* kBrickAboveDeathLine = "11-11,1,1,ffffff,99";

}  // namespace

// The brick in column 1 stands far from the ball, which flies straight up from column 11, so it
// keeps its value and moves only with the board. The first advance takes it from z = -14 to -17,
// the death line, and raises the warning. A second volley that ends with it still there loses the
// level.
TEST(GameContrlTurn, BrickOnDeathLineWarnsThenLosesOnTheNextAdvance) {
  BoardFixture f;
  ASSERT_TRUE(f.start(kBrickAboveDeathLine, 1, 0, 11));
  GameContrl& g = f.g();
  f.play.fireAt(0);
  // bMoveEffect is true while the rows slide down, so the test stops in the middle of the advance,
  // before the brick has landed.
  ASSERT_TRUE(f.t.stepUntil([&] { return g.bMoveEffect; }, 30));
  EXPECT_FALSE(g.oWarningEffect->activeSelf()) << "off while the bricks are between rows";
  ASSERT_TRUE(f.t.stepUntil([&] { return g.oWarningEffect->activeSelf(); }, 1));
  EXPECT_FLOAT_EQ(f.cellAt(-15, -17)->transform().localPosition().z, -17)
      << "on as the advance lands the brick on the death line";
  EXPECT_EQ(gameRoot::inst->HeroPlayer->playerSound->lastTemplate->name, "warning");
  ASSERT_TRUE(f.play.waitVolley());
  ASSERT_NE(f.cellAt(-15, -17), nullptr) << "the board advanced one row";
  EXPECT_TRUE(g.oWarningEffect->activeSelf());
  EXPECT_EQ(g.warningani->GetInteger("Warning"), 1);
  // fDownMove adds up the advances since the level began, at -3 a row, so one turn gives -3 and
  // two give -6.
  EXPECT_EQ(g.fDownMove, -3);
  EXPECT_EQ(f.play.state(), PlaySession::State::Playing);

  f.play.fireAt(0);
  ASSERT_TRUE(f.play.waitVolley());
  EXPECT_EQ(f.play.state(), PlaySession::State::Lost);
  EXPECT_EQ(g.nStartGame, 0);
  EXPECT_NE(f.cellAt(-15, -17), nullptr) << "a lost turn does not move the board";
}

TEST(GameContrlTurn, APickupAtTheDeathLineLeavesSilently) {
  BoardFixture f;
  // Row 12 stands at z = 19 - 36 = -17, so the pickup is on the death line from the start. The
  // brick in column 11 is out of the ball's way and keeps the level from being won.
  ASSERT_TRUE(f.start("12-12,1,6,ffffff,3#0,11,1,ffffff,99", 1, 0, 6));
  GameContrl& g = f.g();
  ASSERT_NE(f.cellAt(-15, -17), nullptr);
  f.play.fireAt(0);
  ASSERT_TRUE(f.play.waitVolley());
  EXPECT_EQ(f.cellAt(-15, -17), nullptr);
  // One advance further would be z = -20; this shows that the pickup was removed, not pushed below
  // the line.
  EXPECT_EQ(f.cellAt(-15, -20), nullptr);
  EXPECT_EQ(g.nStartGame, 1);
}

TEST(GameContrlTurn, NewRowsEnterAtTheTopOneEachTurn) {
  BoardFixture f;
  // Starting at row 1 puts that row at the top, z = 19, with row 0 still waiting. The turn lowers
  // it to 16 and brings row 0 in above it.
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50|1-1,11,1,ffffff,50", 1, 1, 6));
  GameContrl& g = f.g();
  EXPECT_EQ(f.cellAt(15, 19)->nRow, 1);
  f.play.fireAt(0);
  ASSERT_TRUE(f.play.waitVolley());
  EXPECT_EQ(g.m_nStartRow, 0);
  ASSERT_NE(f.cellAt(-15, 19), nullptr) << "row 0 entered at the top";
  EXPECT_NE(f.cellAt(15, 16), nullptr) << "row 1 moved down one pitch";
}

TEST(GameContrlTurn, TheLastBrickFallingWinsTheLevel) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,6,1,ffffff,1", 1));
  GameContrl& g = f.g();
  f.play.fireAt(0);
  ASSERT_TRUE(f.play.waitVolley());
  EXPECT_EQ(f.play.state(), PlaySession::State::Won);
  // bIsResult is true while a win is waiting to be announced, so false together with the Won state
  // means that the announcement is over.
  EXPECT_FALSE(g.bIsResult) << "the win was announced";
  const NetLiving& player = *gameRoot::inst->HeroPlayer;
  // The fixture plays its crafted boards as level 900, which is the key the result is stored
  // under.
  EXPECT_TRUE(player.userData.GuanKaDicts.contains(900)) << "the result was recorded";
}

TEST(GameContrlTurn, CellsDestroyedInAVolleyScoreTenTwentyThirty) {
  BoardFixture f;
  // Three bricks of 1 stacked above the launch point; each ball breaks one and bounces back.
  ASSERT_TRUE(f.start("0-0,6,1,ffffff,1#0,1,1,ffffff,99|1-1,6,1,ffffff,1|2-2,6,1,ffffff,1", 3));
  f.play.fireAt(0);
  ASSERT_TRUE(f.play.waitVolley());
  // The lowest brick shields the two above it, so the three balls break them one after another,
  // from z = 13 up to 19. The score for a cell grows by 10 with each one destroyed in the volley,
  // giving 60 instead of a flat 30.
  EXPECT_EQ(f.g().GetDelButtleNum(), 3);
  EXPECT_EQ(f.hud().m_nNowSorce, 10 + 20 + 30);
}

TEST(GameContrlTurn, UndoRestoresBoardBallsAndScore) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,6,1,ffffff,2#0,1,1,ffffff,99|1-1,6,1,ffffff,1", 2));
  GameContrl& g = f.g();
  f.play.fireAt(0);
  ASSERT_TRUE(f.play.waitVolley());
  // The snapshot is taken after a full turn. The first volley has broken the lower brick, taken
  // the upper one from 2 to 1 and moved the board down, and the undo must return to this state,
  // not to the start of the level.
  const int score = f.hud().m_nNowSorce;
  const size_t cells = g.BoardCells().size();
  const Vector3 launcher = g.oBullet->transform().position();

  f.play.fireAt(0);
  // Waiting for the score to rise makes sure that the second volley has changed something, and the
  // undo then comes with that volley still unfinished.
  ASSERT_TRUE(f.t.stepUntil([&] { return f.hud().m_nNowSorce > score; }, 20));
  // bIsCallBack is 1 while an undo is available and 0 once it has been used, which is why the
  // second call further down changes nothing.
  ASSERT_EQ(g.bIsCallBack, 1);
  g.OnCallBackLastGame();
  EXPECT_EQ(g.bIsCallBack, 0);
  EXPECT_EQ(f.hud().m_nNowSorce, score);
  EXPECT_EQ(g.BoardCells().size(), cells);
  EXPECT_EQ(g.m_nMaxButtleNum, 2);
  EXPECT_TRUE(g.AllButtleItemList.empty());
  EXPECT_FALSE(g.isFire);
  EXPECT_EQ(g.nStartGame, 1);
  EXPECT_EQ(g.oBullet->transform().position(), launcher);
  // Row 0 began at z = 19, so finding its brick at 16 shows that the advance of the first turn was
  // kept.
  EXPECT_EQ(f.cellAt(-15, 16)->nValue, 99);
  g.OnCallBackLastGame();
  EXPECT_EQ(g.BoardCells().size(), cells) << "a second undo does nothing";
}

TEST(GameContrlTurn, RecallBringsEveryBallBackAndEndsTheVolley) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99", 20));
  GameContrl& g = f.g();
  f.play.fireAt(10);
  // Twenty balls at 0.08 s apart need about 1.5 s to leave, so after 0.3 s some are flying and
  // most still wait at the launcher. The recall has to deal with both kinds.
  f.t.advance(0.3);
  ASSERT_GT(g.m_nButtleNum, 0);
  g.OnCallBackAllButtle();
  EXPECT_EQ(g.m_nButtleNum, 0);
  for (auto& ref : g.AllButtleItemList)
    EXPECT_TRUE(ref->GetComponent<ButtleItemCon>()->bMoveEffect);
  ASSERT_TRUE(f.play.waitVolley(5));
  // Balls that had not left are counted as back too; otherwise the total would stop short of 20
  // and the volley could not end.
  EXPECT_EQ(g.m_nCallBackNum, 20);
  EXPECT_EQ(g.fDownMove, -3) << "the volley ended normally, with the advance";

  g.bIsCallBack = 2;
  f.play.fireAt(10);
  // Set again after the shot so that the recall meets the value 2 whatever firing left in the
  // field.
  g.bIsCallBack = 2;
  g.OnCallBackAllButtle();
  EXPECT_GT(g.m_nButtleNum, 0) << "no recall while an undo is under way";
}

TEST(GameContrlTurn, BallsBackInAnyOrderAreEachCountedOnceAndTheRestStayListed) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99", 6));
  GameContrl& g = f.g();
  f.play.fireAt(10);
  // With none left to launch, the list holds the whole volley and does not grow during the loop
  // below.
  ASSERT_TRUE(f.t.stepUntil([&] { return g.m_nButtleNum == 0; }, 2));
  std::vector<ButtleItemCon*> balls;
  for (auto& ref : g.AllButtleItemList) balls.push_back(ref->GetComponent<ButtleItemCon>());
  ASSERT_EQ(balls.size(), 6u);
  const int before = g.m_nCallBackNum;
  int back = 0;
  // The first and the last of the list among them: each return moves another ball's place.
  for (size_t i : {2u, 5u, 0u, 3u}) {
    g.OnCallBackButtleArray(*balls[i]);
    // A second report of the same ball would end the volley early.
    g.OnCallBackButtleArray(*balls[i]);
    // An empty entry marks a ball as returned, so the comparison below expects just the remaining
    // ones.
    balls[i] = nullptr;
    EXPECT_EQ(g.m_nCallBackNum, before + ++back);
    std::vector<GameObject*> listed, left;
    for (auto& ref : g.AllButtleItemList) listed.push_back(ref.get());
    for (ButtleItemCon* ball : balls)
      if (ball) left.push_back(ball->gameObject());
    // Both lists are sorted because removing a ball may change the order of the others; what
    // matters is which balls are listed, not where.
    std::sort(listed.begin(), listed.end());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(listed, left) << "after " << back << " back";
  }
  // The two still flying come back by themselves and end the volley.
  ASSERT_TRUE(f.play.waitVolley(10));
  EXPECT_EQ(g.m_nCallBackNum, 6);
  EXPECT_TRUE(g.AllButtleItemList.empty());
}

TEST(GameContrlTurn, RecallEndsAVolleyOnceEvenWithNoBallInFlight) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99", 3));
  GameContrl& g = f.g();
  // Held before the first ball left: recalling must still end the volley, with the advance.
  g.SetAimLine(10, 0);
  // The hold comes before the shot, so the volley is under way with no ball in the air that could
  // end it by landing.
  g.nStartGame = 2;
  g.OnMouseFireUp();
  f.t.step();
  ASSERT_TRUE(g.AllButtleItemList.empty());
  g.OnCallBackAllButtle();
  g.nStartGame = 1;
  ASSERT_TRUE(f.play.waitVolley(5));
  EXPECT_EQ(g.fDownMove, -3);

  // A recall once every ball is back (the board advancing) must not end the volley again.
  f.play.fireAt(10);
  ASSERT_TRUE(f.t.stepUntil([&] { return g.bMoveEffect; }, 30));
  // The volley is already closing at this point. Ending it twice would advance the board twice and
  // leave fDownMove at -9 instead of -6.
  g.OnCallBackAllButtle();
  ASSERT_TRUE(f.play.waitVolley(5));
  EXPECT_EQ(g.fDownMove, -6) << "one advance per volley";
  EXPECT_NE(f.cellAt(-15, 13), nullptr);
}

TEST(GameContrlTurn, ReviveClearsTheThreeLowestLinesOfBricks) {
  BoardFixture f;
  // Four lines of bricks, the lowest one advance above the death line.
  ASSERT_TRUE(f.start(
      "8-8,1,1,ffffff,9|9-9,1,1,ffffff,9|10-10,1,1,ffffff,9|11-11,1,1,ffffff,9#11,2,1,ffffff,9", 1,
      0, 11));
  GameContrl& g = f.g();
  // The first volley brings row 11 onto the death line and the second loses the level there, the
  // state from which a revive is called.
  for (int volley = 0; volley < 2; ++volley) {
    f.play.fireAt(0);
    ASSERT_TRUE(f.play.waitVolley());
  }
  ASSERT_EQ(f.play.state(), PlaySession::State::Lost);
  g.AdsReviveGame();
  EXPECT_EQ(g.nStartGame, 1);
  EXPECT_FALSE(g.isFire);
  // Rows 9, 10 and 11 go, four bricks in all because row 11 has two. Row 8 stays and keeps the
  // level open.
  ASSERT_EQ(g.GetItemTypeList().size(), 1u);
  EXPECT_EQ(g.GetItemTypeList()[0]->nRow, 8);
  // The bricks leave the list at once, but the score is read a second later to give the removals
  // time to be counted.
  f.t.advance(1);
  EXPECT_EQ(f.hud().m_nNowSorce, 10 + 20 + 30 + 40) << "removed with scoring";
  f.play.fireAt(0);
  EXPECT_TRUE(f.play.waitVolley());
}

TEST(GameContrlTurn, RetryNextLevelAndLobbyRestartOrLeaveAndAreReported) {
  NativeSdk::install(std::make_unique<DesktopSdk>());
  BoardFixture f;
  // Starting one below the highest level lets the test take a real step to the next level and then
  // try the same step from the last one.
  const int last = gameRoot::inst->gameDateXml.m_nBaseMaxMap;
  ASSERT_TRUE(f.play.startLevel(last - 1));
  f.g().OnAginGame();
  EXPECT_EQ(f.g().beginGameType, 3) << "the stored map starts at once, without a fetch";
  f.t.advance(0.5);
  EXPECT_EQ(f.g().m_nGameLevel, last - 1);
  f.g().OnStartLastGame();
  f.t.advance(0.5);
  EXPECT_EQ(f.g().m_nGameLevel, last);
  EXPECT_EQ(f.g().beginGameType, 2);
  // Next level from the last level restarts it.
  f.g().OnStartLastGame();
  f.t.advance(0.5);
  EXPECT_EQ(f.g().m_nGameLevel, last);
  f.g().OnCallBackMainUI();
  EXPECT_EQ(f.g().m_nGameLevel, 0);
  EXPECT_EQ(f.g().nStartGame, 0);
  EXPECT_TRUE(f.g().BoardCells().empty());
  EXPECT_FALSE(f.g().oBullet);
  EXPECT_FALSE(gameRoot::inst->HeroPlayer->InGameing());

  std::vector<std::string> reported;
  std::ifstream in(DesktopSdk::analyticsPath());
  for (std::string line; std::getline(in, line);) {
    // The ordered parser keeps the keys as they were written. The default one would sort them and
    // put idx before reason, and the text comparison below would fail.
    const auto j = nlohmann::ordered_json::parse(line);
    if (j["kind"] == "event" && (j["name"] == "begingame" || j["name"] == "returnlobby"))
      reported.push_back(j["name"].get<std::string>() + " " + j["data"].dump());
  }
  const std::string before = std::to_string(last - 1), at = std::to_string(last);
  // The lobby entry carries the level that was left, although m_nGameLevel is already 0 after the
  // return. The first start, made through the play session, adds no entry of its own.
  EXPECT_EQ(reported, (std::vector<std::string>{"begingame {\"reason\":3,\"idx\":" + before + "}",
                                                "begingame {\"reason\":2,\"idx\":" + at + "}",
                                                "begingame {\"reason\":2,\"idx\":" + at + "}",
                                                "returnlobby {\"reason\":1,\"idx\":" + at + "}"}));
}

TEST(GameContrlTurn, AReviveThatClearsTheLastBricksWinsTheLevel) {
  BoardFixture f;
  // Two lines of one brick each are fewer than the three a revive clears, so nothing is left and
  // the level must end as won instead of going on with an empty board.
  ASSERT_TRUE(f.start("10-10,1,1,ffffff,9|11-11,1,1,ffffff,9", 1, 0, 11));
  GameContrl& g = f.g();
  for (int volley = 0; volley < 2; ++volley) {
    f.play.fireAt(0);
    ASSERT_TRUE(f.play.waitVolley());
  }
  ASSERT_EQ(f.play.state(), PlaySession::State::Lost);
  g.AdsReviveGame();
  EXPECT_TRUE(g.GetItemTypeList().empty());
  EXPECT_TRUE(g.bIsResult) << "the win is being announced";
  // The win is not complete when the revive call returns, so more frames must run before the state
  // and the stored result are read.
  ASSERT_TRUE(f.play.waitVolley(2));
  EXPECT_EQ(f.play.state(), PlaySession::State::Won);
  EXPECT_TRUE(gameRoot::inst->HeroPlayer->userData.GuanKaDicts.contains(900));
}
