#include "scene/BoardWallShape.h"

#include "engine/physics/BoxCollider.h"

void BoardWallShape::fit() {
  const Vector3 scale = transform().localScale();
  if (scale.x == 0 || scale.z == 0) return;
  const Vector3 size(scale.z / scale.x, 1, scale.x / scale.z);
  if (BoxCollider* box = gameObject()->GetComponent<BoxCollider>()) box->size = size;
  if (Transform* look = transform().Find("look")) look->setLocalScale(size);
}
