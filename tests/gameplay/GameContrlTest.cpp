// The controller driven as a player drives it: boot, start a level, drag, release, wait.
#include <cmath>

#include "audio/CPlayerSound.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ButtleItemCon.h"
#include "hud/gameBodyUI.h"
#include "profile/NetLiving.h"
#include "tests/gameplay/BoardFixture.h"
#include "tests/support/WindowFixture.h"

// Drives the level controller through a BoardFixture, by pointer events on its fake platform or by
// calling its methods, then steps frames and reads its public fields back. A volley runs from an
// aim angle through the launch of its balls to their return, and the launch point, ball counts and
// speed-up timer are checked along that path. Angles start at 0 for straight up the board, with 90
// to the right and 270 to the left. The field nStartGame is the shared switch: 0 with no level in
// play, 1 while playing, 2 while held. Level layout, board queries, launcher replacement and the
// map preview are checked the same way.
TEST(GameContrlStart, ALevelIsLaidOutFromItsFile) {
  BoardFixture f;
  ASSERT_TRUE(f.startFixture(911));
  GameContrl& g = f.g();
  EXPECT_EQ(g.m_nMaxButtleNum, 3);
  EXPECT_EQ(g.m_nStartRow, 2);
  // startrow 2: the row with key 2 is at the origin's z; column 3 of it at x = -9.
  ASSERT_NE(f.cellAt(-9, 19), nullptr);
  // A cell is named by its row key and column, and column c stands at x = 3c - 18, so column 3
  // gives -9.
  EXPECT_EQ(f.cellAt(-9, 19)->gameObject()->name, "2-3");
  EXPECT_EQ(f.cellAt(-9, 19)->nValue, 2);
  // Column 6 launches at x = 0 on the launch line; the label reads the ball count.
  EXPECT_EQ(g.vFireInit, Vector3(0, 0.5f, -21));
  EXPECT_EQ(g.textButtleNum->text, "X3");
  EXPECT_EQ(g.nStartGame, 1);
  EXPECT_EQ(gameRoot::inst->HeroPlayer->playerSound->lastTemplate->name, "start");
}

// An aim below the horizontal is mirrored up about it: 100 becomes 180 - 100 = 80, and 200 becomes
// 540 - 200 = 340. The result is then kept at least 5 degrees off level, so 85 to 95 gives 85 and
// 265 to 275 gives 275. The pairs 95 and 95.5, and 264 and 265, sit on either side of those edges.
TEST(GameContrlAim, ClampTable) {
  const struct {
    float in, out;
  } cases[] = {{180, 0},       {90, 85},   {100, 80},  {200, 340}, {270, 275}, {85, 85}, {95, 85},
               {95.5f, 84.5f}, {264, 276}, {265, 275}, {275, 275}, {300, 300}, {30, 30}, {0, 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(GameContrl::ClampAimAngle(c.in), c.out) << c.in;
}

TEST(GameContrlAim, DraggingSetsTheClampedFireDirectionAndDrawsTheLine) {
  BoardFixture f;
  // In a level string "|" separates rows and "#" separates cells. A cell lists its row, column and
  // type first and its value last, so this is one brick of 50 in row 0, column 1.
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  GameContrl& g = f.g();
  const Vector3 launch = g.GetInitFirePos();
  // A finger straight to the right of the launch point aims at 90, clamped to 85.
  const Vector2 right = f.play.screenPoint(launch + Vector3(8, -launch.y, 0));
  f.t.platform().pointerDown(right);
  f.t.step();
  // angleLook keeps the raw angle of the finger, while vMoveDir holds the clamped one that the
  // balls will follow.
  EXPECT_NEAR(g.angleLook, 90, 0.5f);
  EXPECT_NEAR(GameContrl::AngleOfDirection(g.vMoveDir), 85, 1e-3);
  EXPECT_TRUE(g.oAimList->activeSelf());
  // Four segments in play; the first ends on the right wall and its marker is shown there.
  Transform* first = g.oAimList->transform().Find("1");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->Find("newPoint")->gameObject()->activeSelf());
  // The expected marker position works out to x = 16.5, short of the wall figure of 17.5.
  EXPECT_NEAR(first->Find("newPoint")->position().x, 17.5f - 0.5f - 0.5f, 1e-3);
  f.t.platform().pointerUp(right);
  f.t.step();
  EXPECT_TRUE(g.isFire);
  EXPECT_FALSE(g.oAimList->activeSelf());
}

// A drag released behind the pause is over when play resumes: the pointer no longer aims, and a
// later click on a button of the overlay fires nothing.
TEST(GameContrlAim, ADragReleasedDuringThePauseIsOverWhenPlayResumes) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  GameContrl& g = f.g();
  gameBodyUI& hud = f.hud();
  const Vector3 launch = g.GetInitFirePos();
  // The two points lie on opposite sides of straight up, about 329 degrees for this one and about
  // 31 for the other, so that angleLook tells which of them aimed last.
  const Vector2 upLeft = f.play.screenPoint(launch + Vector3(-6, -launch.y, 10));
  const Vector2 upRight = f.play.screenPoint(launch + Vector3(6, -launch.y, 10));
  f.t.platform().pointerDown(upLeft);
  f.t.step();
  ASSERT_TRUE(g.oAimList->activeSelf());
  // Escape holds the level while the pointer is still down, so the release below arrives while
  // nStartGame is 2.
  f.t.platform().pressKey(KeyCode::Escape);
  f.t.step();
  ASSERT_EQ(g.nStartGame, 2);
  f.t.platform().pointerUp(upLeft);
  f.t.step();
  window_test::click(f.t, hud.xygbut.get());
  ASSERT_EQ(g.nStartGame, 1);
  f.t.platform().pointerMove(upRight);
  f.t.step();
  EXPECT_FALSE(g.oAimList->activeSelf());
  // The angle must still be the 329 or so of the first drag. Had the move to the right been taken
  // as aiming, it would read about 31.
  EXPECT_GT(g.angleLook, 180) << "the unpressed pointer aimed";
  // A click on the instructions button, pressed and released on separate frames.
  GameObject* help = hud.shuomingbut.get();
  f.t.step();
  const Vector2 at = RectTransform::Of(help)->screenPosition();
  f.t.platform().pointerDown(at);
  f.t.step();
  f.t.platform().pointerUp(at);
  f.t.step();
  EXPECT_FALSE(g.isFire) << "a click on a button fired the volley";
}

TEST(GameContrlAim, AimLineIsCutAtTheBottomWall) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  GameContrl& g = f.g();
  // Steeply to the right: the bounce off the right wall heads down into the bottom wall.
  g.SetAimLine(80, 0);
  // The count doubles as the name of the last segment, which works because segments are named from
  // "1" upwards and shown without gaps. With none shown, the lookup of "0" finds nothing and the
  // assertion below stops the test.
  int shown = 0;
  for (int i = 1; i <= 4; ++i) {
    Transform* segment = g.oAimList->transform().Find(std::to_string(i));
    if (segment && segment->gameObject()->activeSelf()) ++shown;
  }
  Transform* last = g.oAimList->transform().Find(std::to_string(shown));
  ASSERT_NE(last, nullptr);
  EXPECT_LE(last->Find("aimobj")->localScale().y, 10.0f);
  // The newPoint marker shows where a segment ends in a bounce; the segment cut at the bottom has
  // no bounce to mark.
  EXPECT_FALSE(last->Find("newPoint")->gameObject()->activeSelf());
}

TEST(GameContrlFire, BallsLeaveEveryEightyMillisecondsThenTheSpeedUpIsArmed) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50", 3));
  GameContrl& g = f.g();
  g.SetAimLine(0, 0);
  g.OnMouseFireUp();
  const float fired = Time::time();
  std::vector<float> leaves;
  int left = g.m_nButtleNum;
  // The ball count is polled once a frame and each change is stamped with the time since firing.
  // Two balls leaving in one frame would give a single entry, which the size check catches. The
  // loop ends when fCheckAddSpeedTime becomes non-zero, which happens after the last ball has
  // left.
  f.t.stepUntil(
      [&] {
        if (g.m_nButtleNum != left) {
          left = g.m_nButtleNum;
          leaves.push_back(Time::time() - fired);
        }
        return g.fCheckAddSpeedTime != 0;
      },
      2);
  ASSERT_EQ(leaves.size(), 3u);
  EXPECT_NEAR(leaves[0], 0.0f, 0.02f);
  EXPECT_NEAR(leaves[1], 0.08f, 0.02f);
  EXPECT_NEAR(leaves[2], 0.16f, 0.02f);
  // The field holds a moment on the game clock, not a duration, so the current time is subtracted
  // to get the five seconds.
  EXPECT_NEAR(g.fCheckAddSpeedTime - Time::time(), 5, 0.05f);
}

TEST(GameContrlFire, AHeldLevelFiresNothingUntilResumed) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50", 5));
  GameContrl& g = f.g();
  g.SetAimLine(0, 0);
  g.OnMouseFireUp();
  f.t.step();
  g.nStartGame = 2;
  const int left = g.m_nButtleNum;
  // Half a second would be enough for the whole volley, since the fifth ball is due 4 x 0.08 =
  // 0.32 s after the first. An unchanged count therefore shows that the hold stopped the launches.
  f.t.advance(0.5);
  EXPECT_EQ(g.m_nButtleNum, left);
  g.nStartGame = 1;
  f.t.advance(0.5);
  EXPECT_EQ(g.m_nButtleNum, 0);
}

TEST(GameContrlVolley, StraightUpBouncesOffTheBrickAndComesBackToTheSamePlace) {
  BoardFixture f;
  // A brick right above the launch point, and one far away so the level goes on.
  ASSERT_TRUE(f.start("0-0,6,1,ffffff,10#0,1,1,ffffff,50", 3));
  GameContrl& g = f.g();
  ItemObjCon* brick = f.cellAt(0, 19);
  ASSERT_NE(brick, nullptr);
  f.play.fireAt(0);
  ASSERT_TRUE(f.play.waitVolley());
  EXPECT_EQ(g.m_nCallBackNum, 3);
  // The brick starts at 10 and loses 1 for each of the three balls, which leaves 7. A ball that
  // struck twice would leave less.
  EXPECT_EQ(brick->nValue, 7) << "each ball strikes once and bounces straight back";
  EXPECT_FLOAT_EQ(g.vFireInit.x, 0);
  EXPECT_EQ(g.oBullet->transform().position(), g.vFireInit);
  EXPECT_TRUE(g.AllButtleItemList.empty());
}

TEST(GameContrlVolley, FirstBallBackFixesTheLaunchPointAndTheOthersGlideThere) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50", 4));
  GameContrl& g = f.g();
  f.play.fireAt(20);
  // Wait for the first ball to touch the bottom wall.
  ASSERT_TRUE(f.t.stepUntil([&] { return g.vFireInit != Vector3(0); }, 30));
  // vFireInit reads zero from the shot until the first ball lands, which is what the wait above
  // relies on. From here on it is the launch point of the next volley.
  const float x = g.vFireInit.x;
  EXPECT_NE(x, 0);
  EXPECT_FLOAT_EQ(g.vFireInit.z, -21);
  int gliding = 0;
  // The sum goes up for each gliding ball in each frame, so its size means nothing beyond being
  // above zero. The launch point is read again only after isFire drops, when the later balls are
  // back too.
  f.t.stepUntil(
      [&] {
        for (auto& ref : g.AllButtleItemList)
          if (ref && ref->GetComponent<ButtleItemCon>()->bMoveEffect) ++gliding;
        return !g.isFire;
      },
      30);
  EXPECT_GT(gliding, 0);
  EXPECT_FLOAT_EQ(g.vFireInit.x, x) << "later balls do not move the launch point";
  EXPECT_EQ(g.m_nCallBackNum, 4);
}

TEST(GameContrlStart, ARainbowLevelUsesTheLargeBoardSkinTwoAndOneVolley) {
  BoardFixture f;
  // Level 910 is laid out on the large board, which has its own origin, column pitch and launch
  // line, so the 3-unit grid of the other tests does not apply here.
  ASSERT_TRUE(f.startFixture(910, true));
  GameContrl& g = f.g();
  EXPECT_TRUE(g.IsRainbowLevel());
  EXPECT_FALSE(g.StageBackGround_1->activeSelf());
  ASSERT_FALSE(g.BoardCells().empty());
  EXPECT_EQ(g.BoardCells().front()->transform().localScale(), Vector3(0.65f));
  // Row key 1 (the start row) at the large board's origin; columns 1.95 apart.
  ASSERT_NE(f.cellAt(-21.5f, 40), nullptr);
  EXPECT_EQ(f.cellAt(-21.5f, 40)->gameObject()->name, "1-1");
  ASSERT_NE(f.cellAt(-21.5f + 1.95f, 40), nullptr);
  EXPECT_EQ(f.cellAt(-21.5f + 1.95f, 40)->gameObject()->name, "1-2");
  EXPECT_EQ(g.oBullet->GetComponent<ButtleItemCon>()->GetButtleType(), 2);
  EXPECT_FLOAT_EQ(g.vFireInit.z, -18);
  f.play.fireAt(0);
  // Eight seconds is past the five after which an ordinary volley would have sped up, so an
  // unchanged speed and a zero nCheckNum mean that the timer did not act.
  f.t.advance(8);
  EXPECT_FLOAT_EQ(g.getNowSpeed(), 0.5f);
  EXPECT_EQ(g.nCheckNum, 0) << "no speed-up on a rainbow level";
  ASSERT_TRUE(f.play.waitVolley(120));
  EXPECT_EQ(f.play.state(), PlaySession::State::Lost) << "one volley ends the level";
  EXPECT_EQ(g.fDownMove, 0) << "the board does not advance";
}

TEST(GameContrlStart, TheLauncherKeepsItsSkinOrIsReplacedWhereItStands) {
  BoardFixture f;
  // The launcher starts in column 11, at x = 3 x 11 - 18 = 15. That is one unit beyond where its
  // label may go, so the label stops at 14.
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99", 1, 0, 11));
  GameContrl& g = f.g();
  GameObject* launcher = g.oBullet.get();
  g.InitButtle(0);
  EXPECT_EQ(g.oBullet.get(), launcher) << "same skin: it stays";
  EXPECT_FLOAT_EQ(g.oButtleNumObj->transform().position().x, 14) << "label clamped";
  gameRoot::inst->HeroPlayer->userData.nowButtleId = 5;
  g.GameChangeButtle();
  // The swap takes time: the old launcher is gone first and the new one appears a moment later. In
  // between oBullet is empty, so code that reads it during a change must check it.
  f.t.advance(0.05);
  EXPECT_FALSE(g.oBullet);
  f.t.advance(0.1);
  ASSERT_TRUE(g.oBullet);
  EXPECT_EQ(g.oBullet->GetComponent<ButtleItemCon>()->GetButtleType(), 5);
  EXPECT_EQ(g.oBullet->transform().position(), Vector3(15, 0.5f, -21));
}

TEST(GameContrlStart, BoardQueries) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,6,ffffff,1#0,2,7,ffffff,1|1-1,3,12,ffffff,1"));
  GameContrl& g = f.g();
  // With no bricks to find, the result is 19, the z of the top row.
  EXPECT_EQ(g.GetMixColumn(), 19) << "only pickups: no line of bricks";
  EXPECT_TRUE(g.GetItemTypeList().empty());
  // The arguments give z before x. Row 0 at z = 19 holds two cells, and neither is a brick, so the
  // same query limited to bricks comes back empty.
  EXPECT_EQ(g.GetRayObjList(19, 0, GameContrl::kRayRow, GameContrl::kRayAllCells).size(), 2u);
  EXPECT_EQ(g.GetRayObjList(19, 0, GameContrl::kRayRow, GameContrl::kRayBricks).size(), 0u);
  EXPECT_EQ(g.GetRayObjList(16, -9, GameContrl::kRayPlace, GameContrl::kRayAllCells).size(), 1u);
  // A mode it does not know finds nothing.
  EXPECT_EQ(g.GetRayObjList(16, -9, 7, GameContrl::kRayAllCells).size(), 0u);
}

TEST(GameContrlStart, ThePreviewLaysTheLevelOutWithoutStartingIt) {
  BoardFixture f;
  GameContrl& g = f.g();
  g.OnPreviewMap(3);
  // The preview is not laid out within the call. m_nPreviewLevel takes the new number once it is,
  // so the test steps frames until then before it looks at the board.
  ASSERT_TRUE(f.t.stepUntil([&] { return g.m_nPreviewLevel == 3; }, 2));
  EXPECT_FALSE(g.BoardCells().empty());
  EXPECT_EQ(g.nStartGame, 0);
  EXPECT_TRUE(g.oSenceStage_1->activeSelf());
}

TEST(GameContrlStart, ThePreviewFramesItsBoardWithThatBoardsWalls) {
  BoardFixture f;
  ASSERT_TRUE(f.startFixture(910, true));
  GameContrl& g = f.g();
  EXPECT_EQ(g.oWall_up_1->transform().localPosition(), globalData::vBigMapUp);
  // The rainbow level is still the one that was started, so walls chosen from the current level
  // instead of the previewed one would keep the large size here.
  g.OnPreviewMap(3);
  ASSERT_TRUE(f.t.stepUntil([&] { return g.m_nPreviewLevel == 3; }, 2));
  EXPECT_EQ(g.oWall_up_1->transform().localPosition(), globalData::vMapUp);
  EXPECT_EQ(g.oWall_left_1->transform().localPosition(), globalData::vMapLeft);
  EXPECT_EQ(g.oWall_left_1->transform().localScale(), globalData::vMapVScale);
  // The way back is checked too, from the ordinary walls to the large ones.
  g.OnPreviewMap(10);
  ASSERT_TRUE(f.t.stepUntil([&] { return g.m_nPreviewLevel == 10; }, 2));
  EXPECT_EQ(g.oWall_down_1->transform().localPosition(), globalData::vBigMapDown);
  EXPECT_EQ(g.oWall_down_1->transform().localScale(), globalData::vBigMapHScale);
}

TEST(GameContrlPlay, ALevelIsWonByAimingAndLostByFiringStraightUp) {
  const struct {
    std::vector<float> aims;
    PlaySession::State end;
  } runs[] = {
      {{0, 10, 350, 20, 340, 30, 330, 5, 355, 15, 345, 25, 335, 0, 10, 350, 20, 340},
       PlaySession::State::Won},
      {std::vector<float>(30, 0), PlaySession::State::Lost},
  };
  for (const auto& run : runs) {
    // A new fixture for each run keeps the bricks and state of the first level out of the second.
    BoardFixture f;
    ASSERT_TRUE(f.startFixture(911));
    for (float aim : run.aims) {
      // The lists are upper limits: a level may end before its aims run out, and firing then
      // stops.
      if (f.play.state() != PlaySession::State::Playing) break;
      f.play.fireAt(aim);
      ASSERT_TRUE(f.play.waitVolley());
    }
    EXPECT_EQ(f.play.state(), run.end);
  }
}

TEST(GameContrlFire, ALongVolleySpeedsUpFiveSecondsAfterTheLastBallThenEveryThree) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,999", 1));
  GameContrl& g = f.g();
  // Nearly level: the ball zig-zags between the side walls for a long time.
  g.SetAimLine(80, 0);
  g.OnMouseFireUp();
  ASSERT_TRUE(f.t.stepUntil([&] { return g.fCheckAddSpeedTime != 0; }, 1));
  const float armed = g.fCheckAddSpeedTime;
  // The ball leaves at once, so the first speed-up falls about 5 s after the shot and the second
  // about 8 s after it. One further step lets the controller act on the time just reached.
  f.t.stepUntil([&] { return Time::time() >= armed; }, 6);
  f.t.step();
  // Checked before the speeds, because the end of the volley stops the timer and the figures below
  // would then say nothing about it.
  ASSERT_TRUE(g.isFire);
  EXPECT_EQ(g.nCheckNum, 1);
  EXPECT_FLOAT_EQ(g.fMoveSpeed, 2);
  f.t.advance(3);
  ASSERT_TRUE(g.isFire);
  EXPECT_FLOAT_EQ(g.fMoveSpeed, 3);
  ASSERT_TRUE(f.play.waitVolley(60));
  EXPECT_EQ(g.fCheckAddSpeedTime, 0) << "the end of the volley stops the speed-up";
}

TEST(GameContrlAim, OnlyATouchThatBeginsOffTheInterfaceAimsAndFires) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50", 1));
  GameContrl& g = f.g();
  // A button over the lower half of the screen, on the overlay's canvas.
  GameObject* button = GameObject::Create("button", &f.hud().transform());
  RectTransform* rect = RectTransform::Of(button);
  // The anchors span the full width and the lower half of the height, and a zero sizeDelta adds
  // nothing to that. A quarter of the screen height is therefore the middle of the button.
  rect->anchorMin = Vector2(0, 0);
  rect->anchorMax = Vector2(1, 0.5f);
  rect->sizeDelta = Vector2(0);
  button->AddComponent<Image>();
  f.t.step();
  const Vector2 onButton(Screen::width() / 2.0f, Screen::height() / 4.0f);
  const Vector2 onBoard = f.play.screenPoint(g.GetInitFirePos() + Vector3(0, 0, 30));
  // Both points are tested beforehand: the first must hit the interface and the second must miss
  // it, or the two drags below would prove nothing.
  ASSERT_NE(EventSystem::RaycastTop(*Scene::active(), onButton), nullptr);
  ASSERT_EQ(EventSystem::RaycastTop(*Scene::active(), onBoard), nullptr);

  f.play.drag(onButton, onBoard);
  EXPECT_FALSE(g.activeInput);
  EXPECT_FALSE(g.isFire) << "a touch begun on a button neither aims nor fires";
  // Segment "1" does not exist until a line has been drawn, so this check has to come before the
  // second drag.
  EXPECT_EQ(g.oAimList->transform().Find("1"), nullptr) << "no aim line was drawn";

  f.play.drag(onBoard, onButton);
  EXPECT_TRUE(g.isFire) << "once begun on the board, the touch fires wherever it ends";
}
