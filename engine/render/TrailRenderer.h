#pragma once
// A fading ribbon behind a moving object (ball trails, the score spark).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

/// Samples its object's world position every frame (the render module does it after
/// LateUpdate) and keeps the samples younger than `time` seconds of scaled time. Cleared when
/// enabled, so a pooled trail never streaks from where it was last used.
class TrailRenderer : public Behaviour<TrailRenderer> {
 public:
  struct Sample {
    Vector3 position;
    float time;  // engine time of the sample
  };

  /// Seconds a sample lives.
  float time = 0.3f;
  float startWidth = 0.4f;
  float endWidth = 0;
  /// Colour at the head (newest sample) and at the tail.
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  Material material;
  /// False: no new samples; old ones still fade out.
  bool emitting = true;
  /// Samples closer than this to the previous one are merged into it.
  float minVertexDistance = 0.05f;

  void Clear() { m_samples.clear(); }
  /// Full width and colour at `t` along the ribbon: 0 at the tail (oldest), 1 at the head.
  float widthAt(float t) const { return endWidth + (startWidth - endWidth) * t; }
  Color colorAt(float t) const {
    return {
        endColor.r + (startColor.r - endColor.r) * t, endColor.g + (startColor.g - endColor.g) * t,
        endColor.b + (startColor.b - endColor.b) * t, endColor.a + (startColor.a - endColor.a) * t};
  }
  /// Oldest first. Transient: changes every frame.
  const std::vector<Sample>& samples() const { return m_samples; }

  /// Adds the current position at engine time `now` and drops expired samples.
  void sample(float now);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Sample> m_samples;
};
