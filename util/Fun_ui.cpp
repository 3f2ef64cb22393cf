// The interface helpers of Fun: pictures by resource path and fits of elements to the screen.
#include "boot/globalData.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "util/Fun.h"

std::shared_ptr<const Sprite> Fun::GetSprite(const std::string& path) {
  return SpriteLoader::Load(path);
}

void Fun::OnCheckAnchoredPosition(GameObject* bObj) {
  if (!bObj) return;
  const Canvas* canvas = Canvas::Of(bObj);
  auto* rt = bObj->GetComponent<RectTransform>();
  if (!canvas || !rt) {
    Debug::LogError("[Fun] OnCheckAnchoredPosition: \"" + bObj->name +
                    "\" is not an interface element");
    return;
  }
  // Measured on the root canvas, so an element under a nested canvas still follows the whole
  // window; without a rectangle there, the found canvas's own size stands in.
  const auto* rootRect = canvas->rootCanvas()->gameObject()->GetComponent<RectTransform>();
  const float rootHeight = rootRect ? rootRect->rect().height : canvas->canvasSize().y;
  Vector2 pos = rt->anchoredPosition();
  // Scales the current value, so a second call scales again: with a root 1.5 times CanvasHeight, y
  // 100 becomes 150, then 225.
  pos.y *= rootHeight / globalData::CanvasHeight;
  rt->setAnchoredPosition(pos);
}

void Fun::OnCheckUIScale(GameObject* bUI) {
  if (!bUI || Screen::height() <= 0) return;
  const float ratio = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  // 540x960 gives 0.5625 and keeps 1; 768x1024 gives 0.75 and shrinks to 0.85.
  const float scale = ratio >= 0.7f ? 0.85f : 1.0f;
  // Overwrites the old scale, so repeated calls do not add up.
  bUI->transform().setLocalScale({scale, scale, scale});
}
