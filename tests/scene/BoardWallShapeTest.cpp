/*
 * Checks that a wall's collider and its visible child are resized whenever the wall's scale
 * changes, and no longer once the shape component is gone.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "scene/BoardWallShape.h"
#include "tests/support/TestEngine.h"

TEST(BoardWallShape, ASettledWallFollowsEachNewScaleAndLetsGoOfItsTransformWhenRemoved) {
  TestEngine t;
  GameObject* wall = GameObject::Create("wall_left");
  Transform* look = &GameObject::Create("look", &wall->transform())->transform();
  auto* box = wall->AddComponent<BoxCollider>();
  auto* shape = wall->AddComponent<BoardWallShape>();
  wall->transform().setLocalScale({2, 1, 40});
  for (int i = 0; i < 3; ++i) t.step();
  // The sizes cancel the wall's own scale and swap its sides: 40 / 2 = 20 along x and 2 / 40 =
  // 0.05 along z.
  EXPECT_EQ(box->size, Vector3(20, 1, 0.05f));
  EXPECT_EQ(look->localScale(), Vector3(20, 1, 0.05f));

  // Asleep by now: a new scale wakes it.
  wall->transform().setLocalScale({4, 1, 40});
  t.step();
  EXPECT_EQ(box->size, Vector3(10, 1, 0.1f));
  EXPECT_EQ(look->localScale(), Vector3(10, 1, 0.1f));

  GameObject::Destroy(shape);
  t.step();
  // The transform outlives the component, so a listener left behind would dangle.
  EXPECT_EQ(wall->transform().changeListener(), nullptr);
  wall->transform().setLocalScale({8, 1, 40});
  t.step();
  // A scale of 8 would have given 5 and 0.2.
  EXPECT_EQ(box->size, Vector3(10, 1, 0.1f));
}
