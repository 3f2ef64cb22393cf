#pragma once
// One centre message: shows its text, pops, waits, then rises while it fades and goes back to
// the window root's pool.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class msgBoxEffect : public Behaviour<msgBoxEffect> {
 public:
  /// Seconds the message stands still before it rises.
  float stoptime = 0.8f;
  Ref<Text> tMsg;
  /// The plate behind the text, faded with it from `bgAlpha`.
  Ref<Image> bg;
  float bgAlpha = 0.6f;

  /// Starts the message with `text`.
  void msg(const std::string& text);
  void Update() override;
  void remapReferences(const CloneMap& map) override {
    map.remap(tMsg);
    map.remap(bg);
  }

  /// The shown opacity: the fade value, capped at 1.
  float opacity() const;
  bool running() const { return m_running; }

 private:
  void ApplyFade();
  float m_fade = 0;
  float m_shownAt = 0;
  bool m_running = false;
};
