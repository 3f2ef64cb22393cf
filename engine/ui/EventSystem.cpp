/*
 * Turns polled pointer state into interface events. A frame step finds the top element under the
 * pointer, updates the hover, then runs press, move and release in that order, so a press and
 * release seen in the same frame are both handled. The targets chosen at the press are kept as
 * Refs until the release, while the selection outlives it and is updated on later frames. The
 * shared m_data carries position, delta and drag state to the handlers.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventDispatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiElements.h"

using namespace event_dispatch;

namespace {
EventSystem* g_current = nullptr;
}

EventSystem::EventSystem() {
  g_current = this;
  // The lambda captures nothing and looks the active scene up at call time, so it stays valid
  // across scene changes.
  Input::setPointerOverUIProvider([](Vector2 p) {
    Scene* scene = Scene::active();
    return scene && EventSystem::RaycastTop(*scene, p) != nullptr;
  });
}

EventSystem::~EventSystem() {
  // If a newer event system has taken over, destroying this one must leave the newer one's
  // provider installed.
  if (g_current == this) {
    g_current = nullptr;
    Input::setPointerOverUIProvider(nullptr);
  }
}

EventSystem* EventSystem::current() {
  return g_current;
}

float EventSystem::dragThreshold() {
  // At 160 dpi or less this is 10 pixels; at 480 dpi it is 10 * 3 = 30.
  return 10.0f * std::max(1.0f, Screen::dpi() / 160.0f);
}

GameObject* EventSystem::RaycastTop(Scene& scene, Vector2 p) {
  // Run every frame for the hover: reuse the list rather than allocate a new one.
  static thread_local std::vector<UiElement> elements;
  UiElements::CollectInto(scene, elements);
  // Walked from the end, so the element collected last wins. Elements that are not raycast targets
  // let the pointer through to those before them.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it)
    if (it->graphic->raycastTarget && UiElements::Contains(*it, p))
      return it->graphic->gameObject();
  return nullptr;
}

void EventSystem::frameStep() {
  Scene* scene = Scene::active();
  if (!scene) return;
  const Vector2 position = Input::mousePosition();
  // A still, idle pointer has nothing to route: skip the walk over every interface element.
  const bool idle = position == m_data.position && !m_pressing && !Input::GetMouseButtonDown(0);
  if (!idle || !m_walkedOnce) {
    m_walkedOnce = true;
    // Must come before the position is overwritten, or the delta would be zero.
    m_data.delta = position - m_data.position;
    m_data.position = position;
    GameObject* hit = RaycastTop(*scene, position);
    m_data.pointerCurrentRaycast = hit;
    updateHover(hit);
    if (Input::GetMouseButtonDown(0)) press(hit);
    if (m_pressing) move();
    if (m_pressing && !Input::GetMouseButton(0)) release(hit);
  }
  if (GameObject* selected = m_selected.get())
    execute<ISelectHandler>(selected, [&](ISelectHandler& h) { h.OnUpdateSelected(m_data); });
}

void EventSystem::updateHover(GameObject* hit) {
  GameObject* enter = hit ? handlerFor<IPointerEnterHandler>(hit) : nullptr;
  GameObject* exit = m_hover.get() ? handlerFor<IPointerExitHandler>(m_hover.get()) : nullptr;
  if (hit == m_hover.get()) return;
  // Exit is sent before enter. Moving from a button onto a label inside it sends neither, as long
  // as the label has no such handlers: both lookups climb to the button.
  if (exit && exit != enter)
    execute<IPointerExitHandler>(exit, [&](IPointerExitHandler& h) { h.OnPointerExit(m_data); });
  GameObject* oldEnter = m_hover.get() ? handlerFor<IPointerEnterHandler>(m_hover.get()) : nullptr;
  if (enter && enter != oldEnter)
    execute<IPointerEnterHandler>(enter,
                                  [&](IPointerEnterHandler& h) { h.OnPointerEnter(m_data); });
  m_hover = hit;
}

void EventSystem::press(GameObject* hit) {
  m_pressing = true;
  m_dragging = false;
  m_eligibleForClick = true;
  m_data.pressPosition = m_data.position;
  // The jump to the press point belongs to no drag, so the handlers called below see a zero delta.
  m_data.delta = {0, 0};
  m_data.dragging = false;
  m_clickTarget = hit ? handlerFor<IPointerClickHandler>(hit) : nullptr;
  GameObject* down = hit ? handlerFor<IPointerDownHandler>(hit) : nullptr;
  // An object that takes clicks but no down event still counts as pressed, and becomes the target
  // of the later up event.
  m_press = down ? down : m_clickTarget.get();
  m_data.pointerPress = m_press.get();
  m_dragTarget = hit ? handlerFor<IDragHandler>(hit) : nullptr;
  // A press where nothing takes selection passes null, which clears the current selection.
  select(hit ? handlerFor<ISelectHandler>(hit) : nullptr);
  execute<IInitializePotentialDragHandler>(
      m_dragTarget.get(),
      [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(m_data); });
  execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
}

void EventSystem::move() {
  GameObject* drag = m_dragTarget.get();
  if (!drag) return;
  if (!m_dragging) {
    // Measured straight from the press point, so jitter around it does not add up. With a
    // threshold of 10, a press at (100, 100) becomes a drag at (106, 108), where the distance is
    // exactly 10.
    if (glm::length(m_data.position - m_data.pressPosition) < dragThreshold()) return;
    m_dragging = true;
    m_data.dragging = true;
    execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnBeginDrag(m_data); });
    // A drag taken by something other than the pressed element ends that press: no click.
    if (m_press.get() != drag) {
      execute<IPointerUpHandler>(m_press.get(),
                                 [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
      m_press = nullptr;
      m_data.pointerPress = nullptr;
    }
    // Also reached when the pressed element itself takes the drag, so a press that became a drag
    // never ends in a click.
    m_eligibleForClick = false;
  }
  // Runs in the starting frame too, right after OnBeginDrag. A pointer held still sends nothing.
  if (m_data.delta != Vector2(0, 0))
    execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(m_data); });
}

void EventSystem::release(GameObject* hit) {
  execute<IPointerUpHandler>(m_press.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
  GameObject* clickAt = hit ? handlerFor<IPointerClickHandler>(hit) : nullptr;
  // Both ends are compared by click handler, not by the element hit: pressing a button's label and
  // releasing on its icon is still a click on the button.
  if (m_eligibleForClick && clickAt && clickAt == m_clickTarget.get())
    execute<IPointerClickHandler>(clickAt,
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
  if (m_dragging)
    execute<IDragHandler>(m_dragTarget.get(), [&](IDragHandler& h) { h.OnEndDrag(m_data); });
  // Reset only after the handlers have run, so isDragging() still answers true inside OnEndDrag.
  m_pressing = false;
  m_dragging = false;
  m_data.dragging = false;
  m_press = nullptr;
  m_clickTarget = nullptr;
  m_dragTarget = nullptr;
  m_data.pointerPress = nullptr;
}

void EventSystem::select(GameObject* target) {
  if (target == m_selected.get()) return;
  execute<ISelectHandler>(m_selected.get(), [&](ISelectHandler& h) { h.OnDeselect(m_data); });
  // Changed between the two calls, so currentSelectedGameObject() gives the old object inside
  // OnDeselect and the new one inside OnSelect.
  m_selected = target;
  execute<ISelectHandler>(target, [&](ISelectHandler& h) { h.OnSelect(m_data); });
}
