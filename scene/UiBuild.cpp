/*
 * Makes interface objects in layers: Element and Stretched create a rectangle, and the label,
 * picture, button and dimmer helpers add components to one. No state is kept between calls, and
 * each call creates new objects even when the name is already in use.
 */
#include "scene/UiBuild.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "util/Fun.h"

GameObject* UiBuild::Element(GameObject* parent, const char* name, Vector2 anchor, Vector2 position,
                             Vector2 size) {
  GameObject* object = GameObject::Create(name, &parent->transform());
  RectTransform* rect = RectTransform::Of(object);
  // With both anchors on one point, sizeDelta is the size itself. In Stretched the anchors span
  // the parent, so there sizeDelta is the difference from the parent's size, and zero fills it
  // exactly.
  rect->anchorMin = rect->anchorMax = anchor;
  rect->setAnchoredPosition(position);
  rect->sizeDelta = size;
  return object;
}

GameObject* UiBuild::Element(GameObject* parent, const char* name, Vector2 position, Vector2 size) {
  return Element(parent, name, Vector2(0.5f), position, size);
}

GameObject* UiBuild::Stretched(GameObject* parent, const char* name) {
  GameObject* object = GameObject::Create(name, &parent->transform());
  RectTransform* rect = RectTransform::Of(object);
  rect->anchorMin = Vector2(0);
  rect->anchorMax = Vector2(1);
  rect->sizeDelta = Vector2(0);
  return object;
}

Text* UiBuild::Label(GameObject* object, int fontSize, const std::string& text) {
  auto* label = object->AddComponent<Text>();
  label->fontSize = fontSize;
  label->alignment = TextAnchor::MiddleCenter;
  label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  // Labels let the pointer through, so a caption lying over a button's face does not take its
  // clicks.
  label->raycastTarget = false;
  label->text = text;
  return label;
}

Text* UiBuild::LabelAt(GameObject* parent, const char* name, Vector2 position, Vector2 size,
                       int fontSize, const std::string& text) {
  return Label(Element(parent, name, position, size), fontSize, text);
}

Text* UiBuild::ShrinkToFit(Text* label, int minSize) {
  label->resizeTextForBestFit = true;
  label->resizeTextMinSize = minSize;
  // The upper bound is the font size at this moment, so set fontSize before calling: a label of 50
  // with a minSize of 20 is fitted between 20 and 50.
  label->resizeTextMaxSize = label->fontSize;
  return label;
}

Image* UiBuild::Picture(GameObject* parent, const char* name, Vector2 position, Vector2 size,
                        const std::string& sprite, Color color) {
  auto* image = Element(parent, name, position, size)->AddComponent<Image>();
  if (!sprite.empty()) image->sprite = Fun::GetSprite(sprite);
  image->color = color;
  // Pictures are decoration and ignore the pointer. ButtonAt and Dimmer add their own Image and
  // leave this flag alone, because they have to receive it.
  image->raycastTarget = false;
  return image;
}

GameObject* UiBuild::ButtonAt(GameObject* parent, const char* name, Vector2 position, Vector2 size,
                              Color face, const std::string& text, int fontSize) {
  GameObject* object = Element(parent, name, position, size);
  auto* image = object->AddComponent<Image>();
  image->color = face;
  object->AddComponent<Button>()->targetGraphic = image;
  // Without text there is no "Text" child at all, and a caller that wants a caption later must add
  // one.
  if (!text.empty()) {
    GameObject* caption = Stretched(object, "Text");
    Label(caption, fontSize, text);
  }
  return object;
}

GameObject* UiBuild::ScreenCanvas(const char* name, int order) {
  // No parent is given, so the canvas is a root of its own, ordered against other canvases by
  // sortingOrder.
  GameObject* root = GameObject::Create(name);
  root->AddComponent<Canvas>()->sortingOrder = order;
  root->AddComponent<CanvasScaler>();
  RectTransform* rect = RectTransform::Of(root);
  rect->anchorMin = Vector2(0);
  rect->anchorMax = Vector2(1);
  rect->sizeDelta = Vector2(0);
  return root;
}

Image* UiBuild::Dimmer(GameObject* parent, const char* name, float alpha) {
  auto* image = Stretched(parent, name)->AddComponent<Image>();
  image->color = Color{0, 0, 0, alpha};
  return image;
}
