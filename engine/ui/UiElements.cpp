#include "engine/ui/UiElements.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace {
// A canvas drawing on its own, with what it inherits from above.
struct Batch {
  GameObject* root;
  bool rootCanvas;
  glm::mat4 parentToScreen;
  Rect parentRect;
  std::optional<Rect> clip;
  int order;
};

// The interface parts of one object.
struct Parts {
  Canvas* canvas = nullptr;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;
  RectMask2D* mask = nullptr;
  bool layout = false;

  // Walked every frame: look each part up in place rather than copy the component list.
  explicit Parts(const GameObject& go)
      : canvas(go.GetComponent<Canvas>()),
        rect(go.GetComponent<RectTransform>()),
        graphic(go.GetComponent<Graphic>()),
        mask(go.GetComponent<RectMask2D>()),
        layout(go.GetComponent<LayoutGroup>() || go.GetComponent<ContentSizeFitter>()) {}
};

std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
  if (!a) return b;
  const float x0 = std::max(a->xMin(), b.xMin()), y0 = std::max(a->yMin(), b.yMin());
  const float x1 = std::min(a->xMax(), b.xMax()), y1 = std::min(a->yMax(), b.yMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect screenBounds(const glm::mat4& m, const Rect& r) {
  const Vector2 pts[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Vector2& p : pts) {
    const glm::vec4 s = m * glm::vec4(p, 0, 1);
    lo = glm::min(lo, Vector2(s.x, s.y));
    hi = glm::max(hi, Vector2(s.x, s.y));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

int depthOf(const GameObject* go) {
  int depth = 0;
  for (const GameObject* at = go->parentObject(); at; at = at->parentObject()) ++depth;
  return depth;
}

// True when a depth-first walk of the scene meets `a` before `b`.
bool hierarchyBefore(const GameObject* a, const GameObject* b) {
  const int depthA = depthOf(a), depthB = depthOf(b);
  for (int d = depthA; d > depthB; --d) a = a->parentObject();
  for (int d = depthB; d > depthA; --d) b = b->parentObject();
  // One inside the other: the outer one comes first.
  if (a == b) return depthA < depthB;
  while (a->parentObject() != b->parentObject()) {
    a = a->parentObject();
    b = b->parentObject();
  }
  return a->transform().GetSiblingIndex() < b->transform().GetSiblingIndex();
}

class Walker {
 public:
  std::vector<Batch> batches;
  std::vector<UiElement> out;

  // The root canvases that draw, in hierarchy order (the order a depth-first walk meets them).
  void findCanvases(const Scene& scene) {
    for (Canvas* canvas : Canvas::all()) {
      GameObject* go = canvas->gameObject();
      if (!go || go->scene() != &scene || !canvas->enabled() || !go->activeInHierarchy() ||
          !canvas->isRootCanvas())
        continue;
      batches.push_back({go, true, glm::mat4(1), {}, std::nullopt, canvas->sortingOrder});
    }
    std::sort(batches.begin(), batches.end(),
              [](const Batch& a, const Batch& b) { return hierarchyBefore(a.root, b.root); });
  }

  void walk(GameObject& go, const Batch& at, bool batchRoot) {
    if (!go.activeSelf()) return;
    const Parts parts(go);
    if (!batchRoot && parts.canvas && parts.canvas->overrideSorting && parts.canvas->enabled()) {
      batches.push_back(
          {&go, false, at.parentToScreen, at.parentRect, at.clip, parts.canvas->sortingOrder});
      return;
    }
    if (parts.layout) LayoutUtility::Rebuild(go);
    const bool rootCanvas = batchRoot && at.rootCanvas;
    Rect localRect;
    if (parts.rect && rootCanvas) {
      parts.rect->applyLayout();
      localRect = parts.rect->rect();
    } else if (parts.rect) {
      parts.rect->applyLayoutIn(at.parentRect);
      localRect = parts.rect->rectIn(at.parentRect);
    }
    const glm::mat4 local = RectTransform::localMatrixOf(go.transform());
    Batch inner = at;
    inner.parentToScreen = rootCanvas ? local : at.parentToScreen * local;
    inner.parentRect = localRect;
    if (parts.graphic && parts.graphic->enabled())
      out.push_back({parts.graphic, inner.parentToScreen, localRect, at.clip, at.order});
    if (parts.mask && parts.mask->enabled())
      inner.clip = intersect(at.clip, screenBounds(inner.parentToScreen, localRect));
    for (const auto& child : go.children()) walk(*child, inner, false);
  }
};
}  // namespace

std::vector<UiElement> UiElements::Collect(Scene& scene) {
  std::vector<UiElement> all;
  CollectInto(scene, all);
  return all;
}

void UiElements::CollectInto(Scene& scene, std::vector<UiElement>& all) {
  // The pointer is tested against every element each frame: the walk's lists are kept and
  // reused so that it does not allocate once they have grown.
  static thread_local Walker w;
  static thread_local std::vector<std::vector<UiElement>> perBatch;
  static thread_local std::vector<size_t> index;
  w.batches.clear();
  w.findCanvases(scene);
  // Batches found while walking are appended; walk them in order of a stable sort each time
  // a new one appears, so nested canvases keep their place among equal orders.
  for (size_t i = 0; i < w.batches.size(); ++i) {
    const Batch b = w.batches[i];
    w.out.clear();
    w.walk(*b.root, b, true);
    if (perBatch.size() <= i) perBatch.emplace_back();
    perBatch[i].swap(w.out);
  }
  index.resize(w.batches.size());
  for (size_t i = 0; i < index.size(); ++i) index[i] = i;
  // An insertion sort: stable, and there are only a few canvases.
  for (size_t i = 1; i < index.size(); ++i)
    for (size_t j = i; j > 0 && w.batches[index[j]].order < w.batches[index[j - 1]].order; --j)
      std::swap(index[j], index[j - 1]);
  all.clear();
  for (size_t i : index) all.insert(all.end(), perBatch[i].begin(), perBatch[i].end());
}

bool UiElements::Contains(const UiElement& e, Vector2 p) {
  if (e.clip && !e.clip->Contains(p)) return false;
  const glm::vec4 local = glm::inverse(e.toScreen) * glm::vec4(p, 0, 1);
  return e.local.Contains({local.x, local.y});
}
