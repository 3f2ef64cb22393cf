// The cell loop visits only cells with timed work or that may have left play: what a struck,
// returned or destroyed cell must still see happen.
#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/ItemPoolCon.h"
#include "gameplay/UpdateManager.h"
#include "tests/gameplay/BoardFixture.h"

namespace {

float emission(const ItemObjCon& cell) {
  return cell.meshren->material.GetFloat("_EmissionPower");
}

size_t timesListed(const ItemObjCon* cell) {
  const auto& list = UpdateManager::inst->szUpdateListItemCon;
  return static_cast<size_t>(std::count(list.begin(), list.end(), cell));
}

}  // namespace

TEST(UpdateManager, StruckCellsFinishTheirFlashEvenAfterLeavingAndComingBack) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  std::vector<ItemObjCon*> cells;
  for (const char* column : {"2", "3", "4"})
    cells.push_back(
        f.g().OnCreateItemObj({"3", column, "1", "ff0000", "9"}, f.g().oItemList.get(), 0));
  f.t.step();
  for (ItemObjCon* cell : cells) ASSERT_EQ(timesListed(cell), 1u);

  // Struck while the others stay idle: each flash ends on time, also a second one.
  cells[0]->OnColliderObj(0, 1, 1);
  f.t.advance(0.1);
  cells[2]->OnColliderObj(0, 1, 1);
  EXPECT_FLOAT_EQ(emission(*cells[0]), 1.5f);
  f.t.advance(0.25);
  EXPECT_FLOAT_EQ(emission(*cells[0]), 1.1f);
  EXPECT_FLOAT_EQ(emission(*cells[2]), 1.5f);
  f.t.advance(0.1);
  EXPECT_FLOAT_EQ(emission(*cells[2]), 1.1f);

  // A cell back in the pool leaves the list; taken again it is listed once, at the end, and
  // its flash still ends. A destroyed one leaves too.
  ItemObjCon* returned = cells[1];
  ItemPoolCon::inst->OnCallBackOneItem(returned->gameObject(), 1);
  f.t.step();
  EXPECT_EQ(timesListed(returned), 0u);
  ItemObjCon* again =
      f.g().OnCreateItemObj({"4", "2", "1", "ff0000", "9"}, f.g().oItemList.get(), 0);
  ASSERT_EQ(again, returned) << "the pool hands the same cell back";
  f.t.step();
  EXPECT_EQ(timesListed(again), 1u);
  EXPECT_EQ(UpdateManager::inst->szUpdateListItemCon.back().get(), again);
  again->OnColliderObj(0, 1, 1);
  f.t.advance(0.35);
  EXPECT_FLOAT_EQ(emission(*again), 1.1f);

  // Hidden first, then returned: no OnDisable tells of the return, yet it leaves.
  ItemObjCon* hidden = cells[2];
  hidden->gameObject()->SetActive(false);
  f.t.step();
  ItemPoolCon::inst->OnCallBackOneItem(hidden->gameObject(), 1);
  f.t.step();
  EXPECT_EQ(timesListed(hidden), 0u);

  const size_t listed = UpdateManager::inst->szUpdateListItemCon.size();
  GameObject::Destroy(cells[0]->gameObject());
  f.t.step();
  f.t.step();
  EXPECT_EQ(UpdateManager::inst->szUpdateListItemCon.size(), listed - 1);
  again->OnColliderObj(0, 1, 1);
  f.t.advance(0.35);
  EXPECT_FLOAT_EQ(emission(*again), 1.1f) << "slots renumbered after a cell left";
}

TEST(UpdateManager, ABallOrADriverThatGoesAwayLeavesNoEntryBehind) {
  TestEngine t;
  GameObject* driverObject = GameObject::Create("driver");
  auto* driver = driverObject->AddComponent<UpdateManager>();
  const auto listedBall = [&](const char* name) {
    auto* ball = GameObject::Create(name)->AddComponent<ButtleItemCon>();
    driver->AddButtleItemList(ball);
    return ball;
  };
  ButtleItemCon* kept = listedBall("kept");
  ButtleItemCon* gone = listedBall("gone");
  ButtleItemCon* dropped = listedBall("dropped");
  dropped->setEnabled(false);
  GameObject::DestroyImmediate(gone->gameObject());
  t.advance(0.1);
  EXPECT_EQ(driver->AllFixedUpdateButtleConList, std::vector<ButtleItemCon*>{kept});
  EXPECT_EQ(driver->AllUpdateButtleConList, std::vector<ButtleItemCon*>{kept});
  // Balls outlive their driver, listed or dropped from its lists: neither may reach back
  // into the driver when it goes.
  GameObject::DestroyImmediate(driverObject);
  GameObject::DestroyImmediate(kept->gameObject());
  GameObject::DestroyImmediate(dropped->gameObject());
}
