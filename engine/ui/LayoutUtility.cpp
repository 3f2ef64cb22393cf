/*
 * Answers how large an element wants to be, and re-runs the layout of a single object. Both
 * functions pass over components that are disabled.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// The first match wins: a layout group outranks text, and text outranks the element's own
// rectangle.
Vector2 LayoutUtility::GetPreferredSize(const GameObject& go) {
  if (const auto* group = go.GetComponent<LayoutGroup>(); group && group->enabled())
    return group->preferredSize();
  if (const auto* text = go.GetComponent<Text>(); text && text->enabled())
    return {text->preferredWidth(), text->preferredHeight()};
  const auto* rt = go.GetComponent<RectTransform>();
  return rt ? rt->rect().size() : Vector2(0, 0);
}

void LayoutUtility::Rebuild(GameObject& go) {
  // Fitting comes first so that Arrange works with whatever rectangle the fitter leaves.
  if (auto* fitter = go.GetComponent<ContentSizeFitter>(); fitter && fitter->enabled())
    fitter->Fit();
  if (auto* group = go.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange();
}
