/*
 * Applies a draw order to an object's canvas or to the renderers below it.
 */
#include "lobby/UIDepth.h"

#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"

void UIDepth::Update() {
  if (!isUpdata) return;
  isUpdata = false;
  Apply();
}

void UIDepth::SetUIDepth(int nOrder, bool IsUI) {
  order = nOrder;
  isUI = IsUI;
  Apply();
}

void UIDepth::Apply() {
  if (isUI) {
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    if (!canvas) canvas = gameObject()->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = order;
    return;
  }
  // Inactive children are included, so they already have the right order when they are shown.
  for (MeshRenderer* renderer : gameObject()->GetComponentsInChildren<MeshRenderer>(true))
    renderer->sortingOrder = order;
}
