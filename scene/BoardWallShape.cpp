#include "scene/BoardWallShape.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"

void BoardWallShape::Awake() {
  transform().wakeOnChange(this);
  fit();
}

void BoardWallShape::OnDestroy() {
  if (transform().changeListener() == this) transform().wakeOnChange(nullptr);
}

void BoardWallShape::settle() {
  fit();
  // Without its look yet the wall keeps looking, as a look added later must be fitted too.
  if (m_look) sleepHooks(kFixedUpdate | kLateUpdate);
}

void BoardWallShape::fit() {
  const Vector3 scale = transform().localScale();
  if (scale.x == 0 || scale.z == 0) return;
  const Vector3 size(scale.z / scale.x, 1, scale.x / scale.z);
  const unsigned long long version = gameObject()->scene()->structureVersion();
  // Names are not part of the structure: a missing or renamed look is searched for again.
  if (m_version != version || !m_look || m_look->gameObject()->name != "look") {
    m_version = version;
    m_box = gameObject()->GetComponent<BoxCollider>();
    m_look = transform().Find("look");
  }
  if (m_box && m_box->size != size) {
    m_box->size = size;
    m_box->settingsChanged();
  }
  if (m_look) m_look->setLocalScale(size);
}
