// The table of cell kinds drives the game: its templates, its win check, its ball triggers.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "gameplay/CellKind.h"
#include "gameplay/ItemObjCon.h"
#include "tests/gameplay/BoardFixture.h"

namespace {
Collider* bodyCollider(GameObject* cell) {
  Transform* body = cell->transform().Find("obj");
  if (!body) return nullptr;
  if (auto* box = body->gameObject()->GetComponent<BoxCollider>()) return box;
  return body->gameObject()->GetComponent<SphereCollider>();
}
}  // namespace

TEST(CellKinds, EveryKindHasItsEntryInOrder) {
  int expected = CellKind::First;
  for (const CellKindTraits& traits : CellKinds::All()) EXPECT_EQ(traits.kind, expected++);
  EXPECT_EQ(expected, CellKind::Last + 1);
  // Any other number is a plain brick.
  EXPECT_TRUE(CellKinds::Of(99).countsForWin);
  EXPECT_TRUE(CellKinds::Of(0).stopsBalls);
}

TEST(CellKinds, EachKindAloneOnTheBoardPlaysAsItsTableEntrySays) {
  for (const CellKindTraits& traits : CellKinds::All()) {
    SCOPED_TRACE(std::string(traits.name));
    BoardFixture f;
    ASSERT_TRUE(f.start("0-0,6," + std::to_string(traits.kind) + ",ffffff,5"));
    ItemObjCon* cell = f.g().BoardCells().empty() ? nullptr : f.g().BoardCells().front();
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->m_nItemType, traits.kind);
    // The template: a solid body on the cells' layer, or a trigger balls pass through.
    Collider* body = bodyCollider(cell->gameObject());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->isTrigger, !traits.stopsBalls);
    EXPECT_EQ(cell->transform().Find("obj")->gameObject()->CompareTag("item"), traits.stopsBalls);
    // The win check: the level is over exactly when the only cell left does not count.
    EXPECT_EQ(f.g().OnCheckGameOver(), !traits.countsForWin);
    EXPECT_EQ(cell->isMove, traits.movesWithBoard);
    EXPECT_EQ(cell->isDamageable(), traits.breakable);
  }
}
