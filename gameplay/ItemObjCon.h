#pragma once
// A cell on the board: a numbered brick, a pickup, a prop, a block, the chest or the rainbow
// core. It lowers its own number when struck, shows the hit, and breaks with its kind's effects.
#include <array>
#include <string>
#include <vector>

#include "boot/mapXML.h"
#include "engine/core/GameObject.h"

class ItemPoolCon;
class TextMesh;
class MeshRenderer;
class Animator;
class LineRenderer;
class SphereCollider;
class UpdateManager;

/// The undo snapshot of one cell: its data list, world position and object name.
struct ItemSnapshot {
  CellData data;
  Vector3 position{0, 0, 0};
  std::string name;
};

class ItemObjCon final : public Behaviour<ItemObjCon> {
 public:
  CellData itemDate;
  Ref<TextMesh> textmesh;
  Ref<TextMesh> textBoommesh;
  int nValue = 0;
  int nRow = 0;
  int nColumn = 0;
  int m_nItemType = 0;
  std::string sColor;
  Ref<ItemPoolCon> itempool;
  Ref<MeshRenderer> meshren;
  bool isTrggle = true;
  bool isUsed = false;
  bool isMove = true;
  bool isZhongBu = false;
  int bCrashNum = 0;
  Color color = Color::white();
  Ref<GameObject> oObj;
  Ref<Animator> ani;
  Ref<LineRenderer> line, line_1;
  Ref<Animator> lineani, lineani_1;
  Ref<SphereCollider> spcol;
  Ref<GameObject> OpenEffect, CloseEffect;

  static constexpr std::array<int, 2> szLaserEffectList{7, 8};

  int nGuanKaType = 0;
  std::vector<Ref<ItemObjCon>> szItemObjList;  // a prop's last targets

  // Throttles and timed looks, engine seconds. Kept across reuse from the pool.
  float fSubEffect = kNever;
  bool bChangeColor = false;
  float fChangeTime = 0;
  float fColideEffect = kNever;
  float fBombExplosionTime = kNever;
  float fVectorBombLightingTime = kNever;
  float fExplosionTime = kNever;
  float fEffectTime = kNever;
  float fBombEffect = kNever;
  float XiaoChuTime = 0;

  // Timed steps of the special kinds (pickup slide, core blast, chest opening).
  int nBoomEffect = 0;
  float fStartEffect = 0, fEndEffect = 0, fDurEffect = 0, fMoveEffect = 0;
  bool bMoveEffect = false;
  Vector3 vStartPos{0, 0, 0}, vEndPos{0, 0, 0};
  float dur = 0;
  float fDownTime = 0.5f;
  int nBoxEffect = 0;
  Vector3 bBoxStartPos{0, 0, 0}, bBoxEndPos{0, 0, 0};
  float fBoxDur = 0, fBoxMove = 0, fBoxScale = 0;

  bool inUpdateList = false;  // kept by the update driver
  // Where the update driver lists it, kept by the driver (a copy is not listed).
  struct UpdateSlot {
    UpdateManager* owner = nullptr;
    size_t index = 0;
    UpdateSlot() = default;
    UpdateSlot(const UpdateSlot&) {}
    UpdateSlot& operator=(const UpdateSlot&) { return *this; }
  } updateSlot;

  static constexpr float kNever = -1.0e9f;

  static bool IsColorEffectKind(int kind);
  static bool IsCrushEffectKind(int kind);

  // Set-up and queries.
  void SetData(ItemPoolCon* pool, const CellData& szData, int nType);
  ItemSnapshot GetItemData() const;
  Color GetColor() const { return color; }
  void SetCollider(bool mbool);
  void ClearTweenEffect();
  /// Called by the pools when the cell goes back idle.
  void OnReturnToPool();

  // Damage and removal. OnColliderObj returns 0 ignored, 1 struck, 2 destroyed.
  int OnColliderObj(int nColliderButtleType, int nSub, int nIsAddSorce);
  void ChangeValue(int nSub, int nType);
  void OnCheckItemRemoveEffect(int nIsAddSorce);
  void OnCallBackItemObj(int nIsAddSorce);
  void OnAllLineDelItem();
  void ChangeEffect(ItemObjCon* con, const std::string& sysname);
  void SetZhongDuEffect(int nKillnum);

  /// Every frame while a level runs, for as long as HasTimedWork() or after the cell was woken
  /// (the update driver calls it).
  void OnUpdateItem();
  /// A flash, a number shown, a slide, a blast or a chest opening still to finish: without
  /// one, OnUpdateItem has nothing to do.
  bool HasTimedWork() const {
    return bMoveEffect || nBoomEffect != 0 || nBoxEffect != 0 || bChangeColor || XiaoChuTime != 0;
  }
  void OnDisable() override { WakeForUpdate(); }
  ~ItemObjCon() override { WakeForUpdate(); }

  // Special kinds (extra-ball pickup, props, switch blocks, chest, rainbow core).
  void OnAddButtleEffect();
  void OnColliderObjEffect();
  void OnChangeItemType();
  void dealyAni();
  void OnStartBoxEffect();
  void PlayOpenBoxEffect();
  void PlayeBoomEffect();

  /// True for the kinds board-wide damage reaches (not 6, 7, 8, 9, 12, 14, 15, 17).
  bool isDamageable() const;

 private:
  void FindParts();
  void ShowNumber();
  void PlayHitShine(int nColliderButtleType, int& nSub);
  void ApplySkinPowers(int nColliderButtleType);
  void StartHitFlash();
  void PlayHitSound(int nColliderButtleType);
  void UpdateSpecialEffects();
  // Has the update driver visit the cell: it has timed work now, or may have left play.
  void WakeForUpdate();
  void SetEmission(float power);
  Vector3 EffectPos(float height) const;
  // The number a cell shows, written over `text`: the value, or nothing once it is 0.
  static void WriteNumber(std::string& text, int value);
};
