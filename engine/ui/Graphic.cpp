/*
 * Looks the rectangle up on the object at each call, so no cached pointer can go stale.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}
