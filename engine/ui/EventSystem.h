#pragma once
// Routes the pointer to interface elements: down, up, click, drag, enter and exit.
#include "engine/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

class GameObject;
class Scene;

/// An engine module: each frame, after Update, it reads Input and sends the pointer's events
/// to the top-most raycast target (highest canvas order, then latest in hierarchy). While it
/// exists, Input::IsPointerOverUI() answers whether a raycast target lies under the pointer.
class EventSystem : public EngineModule {
 public:
  EventSystem();
  ~EventSystem() override;

  /// The installed event system; null when none.
  static EventSystem* current();

  void frameStep() override;

  /// The top-most raycast target at screen point `p` (pixels, origin bottom-left); null if none.
  static GameObject* RaycastTop(Scene& scene, Vector2 p);
  /// Pixels the pointer must move while held before a press becomes a drag.
  static float dragThreshold();

  /// The object of the last press that takes selection; null when none.
  GameObject* currentSelectedGameObject() const { return m_selected.get(); }
  /// True while a press is being dragged.
  bool isDragging() const { return m_dragging; }

 private:
  void updateHover(GameObject* hit);
  void press(GameObject* hit);
  void move();
  void release(GameObject* hit);
  void select(GameObject* target);

  PointerEventData m_data;
  Ref<GameObject> m_hover;
  Ref<GameObject> m_press;
  Ref<GameObject> m_clickTarget;
  Ref<GameObject> m_dragTarget;
  Ref<GameObject> m_selected;
  bool m_pressing = false;
  bool m_walkedOnce = false;
  bool m_dragging = false;
  bool m_eligibleForClick = false;
};
