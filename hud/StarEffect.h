#pragma once
// One star picture with its light-up animations: in the score bar a lit copy shrinks onto it;
// in the result window a lit copy flies in from the window's centre along a bent path.
#include "engine/core/GameObject.h"

class Image;

class StarEffect : public Behaviour<StarEffect> {
 public:
  Ref<Image> bgimg;
  /// Sparkle shown for a second when a star lights up.
  Ref<GameObject> RatingFx;
  /// Lit in the score bar.
  bool isStar = false;
  /// The temporary copy that flies or shrinks in.
  Ref<GameObject> oCreate;
  float movetime = 0.5f;
  float dur = 0;
  float fDelayTime = 0;
  /// Sideways drift of the path's start, per frame.
  float addx = 0;

  void Awake() override;
  void Update() override;
  void remapReferences(const CloneMap& map) override;

  /// Score bar: lights the star once per light-up.
  void AddStarLevel();
  /// Result window: the copy flies in from `parent`'s centre after `delay` seconds.
  void OnPlayEffect(GameObject* parent, float delay);
  /// Stops any animation; `nType` 1 also clears `isStar`.
  void OnStopEffect(int nType);
  void SetLit(bool lit);
  bool animating() const { return m_mode != Mode::None; }

 private:
  enum class Mode { None, Shrink, Fly };
  GameObject* MakeCopy(GameObject* parent);
  void Arrive();
  Mode m_mode = Mode::None;
  Vector3 m_from{0, 0, 0};
};
