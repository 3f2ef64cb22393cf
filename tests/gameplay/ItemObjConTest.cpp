// A cell struck: its flash, the skins that change damage, and the kinds that ignore hits.
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "gameplay/ItemPoolCon.h"
#include "tests/gameplay/BoardFixture.h"

namespace {

// Builds a cell straight from level text, in the order row, column, kind, colour, number, and
// places it through the game's own factory. mode is handed on unchanged; the tests below use 0, 2
// and 4.
ItemObjCon* place(BoardFixture& f, const char* cell, int mode) {
  CellData data;
  std::string text = cell;
  // Splits at commas, with npos both as the mark of the last field and as the end of the loop.
  // Empty fields are kept, so the positions of later fields do not shift.
  for (size_t at = 0; at != std::string::npos;) {
    const size_t comma = text.find(',', at);
    data.push_back(text.substr(at, comma == std::string::npos ? comma : comma - at));
    at = comma == std::string::npos ? comma : comma + 1;
  }
  return f.g().OnCreateItemObj(data, f.g().oItemList.get(), mode);
}

}  // namespace

// The damage is taken at once, 5 - 2 = 3, while the text lags behind: it shows "-2" at double size
// and returns to the number and normal size within 1.05 s.
TEST(ItemObjCon, DoubleDamageShowsTheDamageThenTheNumber) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  ItemObjCon* one = place(f, "3,2,1,ff0000,1", 0);
  EXPECT_EQ(one->OnColliderObj(16, 2, 1), 2) << "a 1 struck for 2 breaks at once";
  ItemObjCon* five = place(f, "3,3,1,ff0000,5", 0);
  EXPECT_EQ(five->OnColliderObj(16, 2, 1), 1);
  EXPECT_EQ(five->nValue, 3);
  EXPECT_EQ(five->textmesh->text, "-2");
  EXPECT_EQ(five->textmesh->transform().localScale(), Vector3(2));
  f.t.advance(1.05);
  EXPECT_EQ(five->textmesh->text, "3");
  EXPECT_EQ(five->textmesh->transform().localScale(), Vector3(1));
}

// The last check of the first flash comes 0.35 s after the second hit and finds it over. A timer
// counted from the first hit would therefore have ended before the check at 0.4 s, so the second
// hit must have extended it.
TEST(ItemObjCon, HitsDuringAFlashKeepItGlowingUntilAfterTheLast) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  ItemObjCon* brick = place(f, "3,2,1,ff0000,10", 0);
  ASSERT_TRUE(brick->meshren);
  const auto glow = [&] { return brick->meshren->material.GetFloat("_EmissionPower"); };
  EXPECT_EQ(glow(), 1.1f);
  brick->OnColliderObj(1, 1, 1);
  EXPECT_EQ(glow(), 1.5f);
  f.t.advance(0.2);
  brick->OnColliderObj(1, 1, 1);
  f.t.advance(0.2);
  EXPECT_EQ(glow(), 1.5f) << "0.4 s after the first hit, 0.2 s after the second";
  f.t.advance(0.15);
  EXPECT_EQ(glow(), 1.1f);
  brick->OnColliderObj(1, 1, 1);
  EXPECT_EQ(glow(), 1.5f) << "a new flash";
  EXPECT_EQ(brick->textmesh->text, "7");
}

// The first hit takes 1 and the next two take 4 each: 10, 9, 5, 1. The brick has to remember
// earlier hits for this, as the arguments are the same each time.
TEST(ItemObjCon, RepeatDamageGrowsFromTheSecondHitOfAVolley) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  ItemObjCon* brick = place(f, "3,2,1,ff0000,10", 0);
  brick->OnColliderObj(15, 1, 1);
  EXPECT_EQ(brick->nValue, 9);
  brick->OnColliderObj(15, 1, 1);
  EXPECT_EQ(brick->nValue, 5);
  brick->OnColliderObj(15, 1, 1);
  EXPECT_EQ(brick->nValue, 1);
}

TEST(ItemObjCon, KindsAndBoardsThatKeepTheirNumbers) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  const struct {
    const char* cell;
    int mode;
    int result;
    // The number after one ball hit. On the rainbow board a brick reports the hit with 1 yet keeps
    // its 5, so the result alone does not tell whether the number fell.
    int value;
    int lowered;  // after a hit without effects (quake, bomb skin, poison)
  } cases[] = {
      {"3,2,14,ff0000,5", 0, 0, 5, 5},  // closed switch block
      {"3,3,17,ff0000,5", 0, 0, 5, 5},  // iron wall
      {"3,4,1,ff0000,5", 4, 1, 5, 2},   // a brick on the rainbow board
      {"3,5,1,ff0000,5", 0, 1, 4, 1},   // an ordinary brick
  };
  for (const auto& c : cases) {
    ItemObjCon* cell = place(f, c.cell, c.mode);
    EXPECT_EQ(cell->OnColliderObj(0, 1, 1), c.result) << c.cell;
    EXPECT_EQ(cell->nValue, c.value) << c.cell;
    // This goes on from the number the ball hit left, so the ordinary brick ends at 5 - 1 - 3 = 1
    // and the rainbow one at 5 - 3 = 2.
    cell->ChangeValue(3, 0);
    EXPECT_EQ(cell->nValue, c.lowered) << c.cell;
  }
  ItemObjCon* prop = place(f, "2,6,7,ffffff,1", 2);
  EXPECT_FALSE(prop->textmesh->gameObject()->activeSelf())
      << "a prop placed in play shows no number";
}

TEST(ItemObjCon, TwoBricksBreakingInOneFrameBothExplode) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  ItemObjCon* left = place(f, "3,2,1,ff0000,1", 0);
  ItemObjCon* right = place(f, "3,3,1,00ff00,1", 0);
  // No time passes between the two breaks, so a limit shared by all cells would swallow the second
  // explosion.
  left->ChangeValue(1, 0);
  right->ChangeValue(1, 0);
  int exploding = 0;
  for (const auto& fx : ItemPoolCon::inst->PrefabsPool->children())
    if (fx->name == "Explosion" && fx->activeSelf()) ++exploding;
  EXPECT_EQ(exploding, 2) << "each cell throttles only its own explosion";
  f.t.advance(0.75);
  EXPECT_EQ(ItemPoolCon::inst->idleEffects("Explosion"), 2u);
}
