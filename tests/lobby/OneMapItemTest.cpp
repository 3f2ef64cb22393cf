// Map nodes on the booted lobby: what each state shows, the stars, the locks and the connectors.
#include <gtest/gtest.h>

#include "boot/gameRoot.h"
#include "engine/ui/RectTransform.h"
#include "lobby/UIClick.h"
#include "tests/lobby/LobbyFixture.h"
#include "util/Fun.h"

namespace {
// Changes the level tables or the player's record, shows the map again so that its nodes re-read
// them, and compares what a node then displays. A node is looked up after each refresh, because
// only rows in view can be found and the refresh may hand the level to another node. A picture
// counts as visible when it exists and its own object is switched on, whatever its parents do.
bool visible(const Ref<Image>& image) {
  return image && image->gameObject()->activeSelf();
}
}  // namespace

TEST(OneMapItem, EachStateShowsItsBackgroundMarkLockAndConnectorColour) {
  // Luck type matters only until the level is opened: type 1 carries the video mark when the level
  // is missing from the record or at state 0, and looks like type 0 at states 1 and 2. The pulse
  // and the yellow connector go with the gk2 background.
  const struct {
    int luckType;
    int state;  // -1: not in the record
    const char* background;
    float alpha;
    bool videoMark, body, pulse;
    const char* connector;
  } cases[] = {
      {0, -1, "UI/image/mainui/gk", 0.3f, false, false, false, "32425E"},
      {0, 1, "UI/image/mainui/gk2", 1, false, true, true, "fff100"},
      {0, 2, "UI/image/mainui/gk", 1, false, true, false, "2169ec"},
      {1, -1, "UI/image/mainui/gk", 0.3f, true, false, false, "32425E"},
      {1, 0, "UI/image/mainui/gk2", 1, true, true, true, "fff100"},
      {1, 1, "UI/image/mainui/gk2", 1, false, true, true, "fff100"},
      {1, 2, "UI/image/mainui/gk", 1, false, true, false, "2169ec"},
      // Type 2 is type 1.
      {2, 0, "UI/image/mainui/gk2", 1, true, true, true, "fff100"},
  };
  LobbyFixture f;
  gameRoot& root = f.play.root();
  // Level 2 (cell 2) has a connector to its right ("yxy").
  for (const auto& c : cases) {
    SCOPED_TRACE("luck type " + std::to_string(c.luckType) + ", state " + std::to_string(c.state));
    // Both tables hold the luck type, so they are set together, and again for each row because
    // showing the map can rewrite the value.
    root.mainMapListXMLDict.find(2)->nLuckType = c.luckType;
    root.AllMainMapLuckDict.find(2)->nLuckType = c.luckType;
    auto& states = f.hero().userData.mapLuckDict;
    // State -1 stands for a level with no entry, so the record is rebuilt without level 2 and an
    // entry is added only for states from 0 up.
    OrderedIntMap<int> without;
    for (const auto& [level, state] : states)
      if (level != 2) without.set(level, state);
    states = without;
    if (c.state >= 0) states[2] = c.state;
    f.showMapAt(1);
    OneMapItem* node = f.node(2);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->nIsLuck, c.state);
    EXPECT_EQ(f.spriteOf(node->itembg.get()), c.background);
    EXPECT_FLOAT_EQ(node->itembg->color.a, c.alpha);
    EXPECT_EQ(visible(node->oTypeImg), c.videoMark);
    EXPECT_EQ(node->oBody->activeSelf(), c.body);
    // Lock and body exclude each other, and the node takes clicks exactly when its body shows.
    EXPECT_EQ(visible(node->oSuoImg), !c.body);
    EXPECT_EQ(UIClick::IsInteractable(node->eventBut.get()), c.body);
    EXPECT_EQ(node->bEffect.IsPlaying(), c.pulse);
    EXPECT_TRUE(visible(node->oD2));
    EXPECT_EQ(node->oD2->color, Fun::StrToColor(c.connector, 1));
    EXPECT_FALSE(visible(node->oD0)) << "no code, no piece";
    // Showing the map turns type 2 into type 1 in the table itself, not just on the node.
    EXPECT_EQ(root.mainMapListXMLDict.find(2)->nLuckType, c.luckType == 2 ? 1 : c.luckType);
  }
}

TEST(OneMapItem, ConnectorsTakeTheirCodesPlaceSizeAndAngle) {
  LobbyFixture f;
  // A reference into the table, so the codes written below are what the node reads when the map is
  // shown again.
  mainMapXML& cell = *f.play.root().mainMapListXMLDict.find(1);
  cell.sLeftDir = "zxz";
  cell.sUpDir = "sxs";
  cell.sRightDir = "";
  cell.sDownDir = "not-a-code";
  cell.sOtherDir = "cc";
  cell.sElseDir = "c";
  f.showMapAt(1);
  OneMapItem* node = f.node(1);
  ASSERT_NE(node, nullptr);
  // Each code fixes place, size and angle together: "zxz" on the left piece gives (-25, 0), 60 by
  // 27, turned 180 degrees, while "sxs" on the upper one gives (0, 25) at the same size, turned
  // 90.
  const struct {
    Ref<Image> piece;
    Ref<RectTransform> rect;
    Vector2 position, size;
    float angle;
  } cases[] = {{node->oD0, node->dRect0, {-25, 0}, {60, 27}, 180},
               {node->oD1, node->dRect1, {0, 25}, {60, 27}, 90},
               {node->oLink, node->dRectLink, {370, -113}, {750, 13}, 0},
               {node->oD4, node->dRect4, {0, -245}, {263, 27}, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece->gameObject()->name);
    EXPECT_TRUE(visible(c.piece));
    EXPECT_EQ(c.rect->anchoredPosition(), c.position);
    EXPECT_EQ(c.rect->sizeDelta, c.size);
    EXPECT_FLOAT_EQ(c.piece->transform().localEulerAngles().z, c.angle);
  }
  EXPECT_FALSE(visible(node->oD2)) << "empty code";
  EXPECT_TRUE(visible(node->oD3)) << "an unknown code shows the piece as it stands";
}

TEST(OneMapItem, StarsCountFromTheLevelsThresholds) {
  LobbyFixture f;
  // The thresholds come from the level's own data, so the rows test one point below and exactly on
  // each limit whatever the table holds.
  const mapBaseXML& base = *f.play.root().mapBaseXMLDict.find(1);
  const struct {
    int score, stars;
  } cases[] = {{0, 0},
               {1, 1},
               {base.nDoubleStar - 1, 1},
               {base.nDoubleStar, 2},
               {base.nTriStar - 1, 2},
               {base.nTriStar, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE("score " + std::to_string(c.score));
    f.hero().userData.mapLuckDict[1] = 2;
    // The stars are worked out from the stored score when the map is shown; no star count is
    // written to the record here.
    f.hero().userData.GuanKaDicts[1].score = c.score;
    f.showMapAt(1);
    OneMapItem* node = f.node(1);
    ASSERT_NE(node, nullptr);
    int full = 0;
    // Full stars are told by their sprite's name. A child without a picture or sprite yields an
    // empty name and so counts as not full.
    const Transform& stars = node->oStarList->transform();
    for (int k = 0; k < stars.childCount(); ++k)
      full += f.spriteOf(stars.GetChild(k)->gameObject()->GetComponent<Image>()) ==
                      "UI/image/gameui/xxing"
                  ? 1
                  : 0;
    EXPECT_EQ(full, c.stars);
  }
}

TEST(OneMapItem, LockedNodesTakeTheirLockAndTakeNoTaps) {
  LobbyFixture f;
  // Cell 20 holds the first big node (level 20), cell 19 an ordinary one; both locked.
  f.showMapAt(19);
  // The two nodes differ in their lock picture only; size and position are expected to be the same
  // for both.
  for (const auto& [level, lock] :
       {std::pair{19, "UI/image/mainui/suo1"}, std::pair{20, "UI/image/mainui/suo3"}}) {
    SCOPED_TRACE(level);
    OneMapItem* node = f.node(level);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(f.spriteOf(node->oSuoImg.get()), lock);
    EXPECT_EQ(node->rectSuo->sizeDelta, node->vSmallSize);
    // The position is kept as a Vector3 and loses its z here, so (125, -125, 0) is compared as
    // (125, -125).
    EXPECT_EQ(node->rectSuo->anchoredPosition(), Vector2(node->vBigPos));
    f.tap(level);
    EXPECT_FALSE(f.lobby().InPreview());
  }
  // The checks above compare a node with its own fields, so they would pass for any values; a
  // default-built item pins the actual numbers.
  EXPECT_EQ(OneMapItem().vBigPos, Vector3(125, -125, 0));
  EXPECT_EQ(OneMapItem().vSmallSize, Vector2(200, 200));
}
