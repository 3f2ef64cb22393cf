#pragma once
// The score spark: flies from a broken cell to the score display and adds its count there.
#include "engine/core/GameObject.h"

class ParticleSystem;
class TrailRenderer;

class AddScoreItemCon : public Behaviour<AddScoreItemCon> {
 public:
  Vector3 vStartPos{0, 0, 0};  // in the spark layer
  Vector3 vEndPos{0, 0, 0};
  float movetime = 0.3f;
  float dur = 0;
  bool bStartOpen = false;
  int m_nDelButtleNum = 0;
  Color cButtleScoreColor = Color::white();
  float addx = 0;
  Ref<ParticleSystem> exppart;
  Ref<ParticleSystem> ballmesh;
  Ref<TrailRenderer> Trailmesh;
  bool mbool = false;

  /// Starts the flight from where the spark stands to `_vEndPos` (spark-layer coordinates).
  void oStartEffect(Vector3 _vEndPos, int nDelButtleNum, Color cColor);
  /// Stops a flight at once and hands the spark back without scoring.
  void StopEffect();
  void Update() override;

  bool flying() const { return bStartOpen || m_fHandBackAt != 0; }

 private:
  void LookUpParts();
  void HandBack();
  float m_fHandBackAt = 0;  // engine time at which the landed spark goes back to the HUD
};
