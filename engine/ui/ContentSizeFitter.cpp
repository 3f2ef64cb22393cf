/*
 * Measures the object's preferred size and writes it to the axes set to PreferredSize, leaving the
 * others alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

void ContentSizeFitter::Fit() {
  RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  // Measured once for both axes, so the height used below was found before the new width is
  // applied.
  const Vector2 preferred = LayoutUtility::GetPreferredSize(*gameObject());
  if (horizontalFit == FitMode::PreferredSize)
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
  if (verticalFit == FitMode::PreferredSize)
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
}
