/*
 * Checks how a window's list of objects answers good and bad indexes: bad reads give null and one
 * log line per index, bad writes change nothing.
 */
#include <gtest/gtest.h>

#include "lobby/UIGameObjList.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

TEST(UIGameObjList, EntriesOutOfRangeAreNoneAndLoggedOnceWithTheOwner) {
  TestEngine t;
  GameObject* window = GameObject::Create("UIShopWindow");
  auto* list = window->AddComponent<UIGameObjList>();
  GameObject* a = GameObject::Create("a", &window->transform());
  GameObject* b = GameObject::Create("b", &window->transform());
  list->Add(a);
  list->Add(b);
  EXPECT_EQ(list->Get_GameObj(1), b);
  EXPECT_EQ(list->gameobjname[0], "a");

  LogCapture log;
  // With two entries the valid indexes are 0 and 1. Index 2 is asked for twice to show that the
  // repeat adds no second line.
  for (int n : {2, 2, -1, 7}) EXPECT_EQ(list->Get_GameObj(n), nullptr) << n;
  EXPECT_EQ(log.count("UIShopWindow has no entry 2"), 1) << "one line per missing entry";
  EXPECT_EQ(log.count("UIShopWindow has no entry -1"), 1);
  EXPECT_EQ(log.count("UIShopWindow has no entry 7"), 1);
  // The typed getter must also return null instead of looking for a component on a missing entry.
  EXPECT_EQ(list->Get<UIGameObjList>(9), nullptr);

  list->Set_GameObj(2, a);
  list->Set_GameObj(-1, a);
  EXPECT_EQ(list->gameobjs.size(), 2u) << "setting out of range is ignored";
  list->Set_GameObj(1, a);
  EXPECT_EQ(list->Get_GameObj(1), a);
}
