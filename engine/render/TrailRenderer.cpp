#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

void TrailRenderer::OnEnable() {
  Clear();
  RenderRegistry<TrailRenderer>::add(this);
}

void TrailRenderer::OnDisable() {
  RenderRegistry<TrailRenderer>::remove(this);
}

void TrailRenderer::sample(float now) {
  size_t expired = 0;
  while (expired < m_samples.size() && now - m_samples[expired].time > time) ++expired;
  if (expired > 0)
    m_samples.erase(m_samples.begin(), m_samples.begin() + static_cast<long>(expired));
  if (!emitting) return;
  const Vector3 here = transform().position();
  // The head follows the object until it has moved far enough to leave a new sample behind.
  if (m_samples.size() >= 2 &&
      glm::distance(here, m_samples[m_samples.size() - 2].position) < minVertexDistance) {
    m_samples.back() = {here, now};
    return;
  }
  m_samples.push_back({here, now});
}
