/*
 * Keeps a registry of the existing canvases and works out how a root canvas fits the screen. Size,
 * scale and screen rectangle are computed from the root's scaler at each call, while placing a
 * root goes through lookups cached against the scene's watched structure version. Awake starts the
 * watch that keeps this cache current, and OnDestroy ends it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {
std::vector<Canvas*>& registry() {
  // Built on first use, so the list exists before the first canvas constructor adds to it.
  static std::vector<Canvas*> canvases;
  return canvases;
}

CanvasScaler::Fit fitOf(const Canvas& root) {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (const auto* scaler = root.gameObject()->GetComponent<CanvasScaler>())
    return scaler->fitTo(w, h);
  return CanvasScaler::defaultFit(w, h);
}

const Canvas* canvasAbove(const GameObject* go) {
  for (const GameObject* at = go->parentObject(); at; at = at->parentObject())
    if (const auto* c = at->GetComponent<Canvas>()) return c;
  return nullptr;
}
}  // namespace

Canvas::Canvas() {
  registry().push_back(this);
}

// A copy has to register itself too. The cached placement is left out, because its pointers belong
// to the original's object.
Canvas::Canvas(const Canvas& other)
    : Behaviour<Canvas>(other),
      renderMode(other.renderMode),
      sortingOrder(other.sortingOrder),
      overrideSorting(other.overrideSorting) {
  registry().push_back(this);
}

Canvas::~Canvas() {
  auto& list = registry();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Canvas::Awake() {
  // Whether it is a root and what places it change only with the tree at or above it.
  gameObject()->scene()->watchStructure(*gameObject());
  placeOnScreen();
}

void Canvas::OnDestroy() {
  gameObject()->scene()->unwatchStructure(*gameObject());
}

const std::vector<Canvas*>& Canvas::all() {
  return registry();
}

bool Canvas::isRootCanvas() const {
  return canvasAbove(gameObject()) == nullptr;
}

const Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  while (const Canvas* up = canvasAbove(root->gameObject())) root = up;
  return root;
}

// Climbs to the nearest canvas that is a root or overrides: a plain canvas inside an overriding
// one of order 5 gets 5, whatever the root's order is.
int Canvas::effectiveSortingOrder() const {
  if (drawsSeparately()) return sortingOrder;
  const Canvas* up = canvasAbove(gameObject());
  return up ? up->effectiveSortingOrder() : sortingOrder;
}

Vector2 Canvas::canvasSize() const {
  return fitOf(*rootCanvas()).canvasSize;
}

float Canvas::scaleFactor() const {
  return fitOf(*rootCanvas()).scale;
}

// With the default 1080 x 1920 letterbox on a 1920 x 1080 screen, the scale is min(1.78, 0.5625) =
// 0.5625, the size 607.5 x 1080 and the left edge 960 - 303.75 = 656.25.
Rect Canvas::screenRect() const {
  const auto fit = fitOf(*rootCanvas());
  const Vector2 size = fit.canvasSize * fit.scale;
  const Vector2 centre{Screen::width() * 0.5f, Screen::height() * 0.5f};
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

const Canvas* Canvas::Of(const GameObject* go) {
  // Adding or removing a component and any change of parent move the structure version.
  GameObject::CanvasMemo& memo = go->m_canvasOf;
  const unsigned long long version = go->scene()->structureVersion();
  // The recursion through the parent fills the ancestors' memos as well, so a sibling asked later
  // at the same version stops at its parent.
  if (memo.version != version) {
    const Canvas* own = go->GetComponent<Canvas>();
    const GameObject* parent = go->parentObject();
    memo = {version, own ? own : parent ? Of(parent) : nullptr};
  }
  return static_cast<const Canvas*>(memo.canvas);
}

const Canvas::Placement& Canvas::placement() const {
  const unsigned long long version = gameObject()->scene()->watchedStructureVersion();
  // The cached pointers are raw and renewed only when the version moves, so they must not be used
  // without this check.
  if (m_placement.version != version) {
    m_placement.version = version;
    m_placement.root = isRootCanvas();
    m_placement.rect = gameObject()->GetComponent<RectTransform>();
    m_placement.scaler = gameObject()->GetComponent<CanvasScaler>();
  }
  return m_placement;
}

void Canvas::placeOnScreen() const {
  const Placement& p = placement();
  // A nested canvas is not fitted to the screen itself; only its root is.
  if (!p.root || !p.rect) return;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  p.rect->placeAsRootCanvas(p.scaler ? p.scaler->fitTo(w, h).scale
                                     : CanvasScaler::defaultFit(w, h).scale);
}
