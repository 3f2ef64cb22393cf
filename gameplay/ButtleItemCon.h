#pragma once
// A ball in play: moved by hand once per fixed step in straight steps, bounced off walls and
// cells, brought back to the launch line, or led along the level's path.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/RaycastHit.h"

class ButtleXML;
class Collider;
class SphereCollider;

class ButtleItemCon final : public Behaviour<ButtleItemCon>, public PositionKeeper {
 public:
  // What every flight step reads or writes comes first, in as few cache lines as it fits:
  // a volley steps a thousand balls in a row.
  Vector3 vMoveDir{0, 0, 1};
  float fRadius = 0.5f;
  float fMoveObjHeight = 0.5f;
  float fMoveSpeed = 1;
  Vector3 nowVector{0, 0, 0};
  Vector3 tarVector{0, 0, 0};
  bool bMove = false;
  bool isCollider = false;
  bool bNewMove = false;  // following a path (below)
 private:
  bool m_showcase = false;  // kept by SetName
  Vector3 m_keptPosition{0, 0, 0};
  // The last direction found to normalize to itself, bit for bit.
  Vector3 m_unitDirection{0, 0, 1};
  SeenRef<SphereCollider> m_flightCollider;  // spherecol
  SeenRef<Collider> m_pendingHitCollider;    // hitinfo.collider
  // The pending hit (isCollider): stored through StorePendingHit.
  RaycastHit hitinfo;

 public:
  int layermask = 0;
  // Set by setDate, which notes it for the flight steps.
  Ref<SphereCollider> spherecol;

  int m_nButtleType = 0;
  int m_nTuoWeiType = -1;
  std::vector<Vector3> szButtleMovePath;
  const ButtleXML* mButtleXml = nullptr;
  Vector3 endVector{0, 0, 0};
  Ref<class ItemObjCon> itemcon;

  // The return glide.
  float dur = 0.5f;
  Vector3 vStartPos{0, 0, 0};
  Vector3 vEndPos{0, 0, 0};
  bool bMoveEffect = false;
  float movetime = 0;
  float fDleayTime = 0;
  float fStartTime = 0;
  float addx = 0;

  Ref<class ItemObjCon> Triggeritemcon;
  Vector3 vFlagVect{0, 0, 0};

  // Path following.
  Vector3 vStart{0, 0, 0};
  Vector3 vEnd{0, 0, 0};
  float speed = 30;
  float startTime = 0;
  float length = 0;
  int nGetNum = 0;

  bool inFixedList = false;   // kept by the update driver
  bool inUpdateList = false;  // kept by the update driver
  // The driver whose lists hold it while it is in one (kept by the driver; a copy is held by
  // none).
  struct DriverLink {
    class UpdateManager* driver = nullptr;
    DriverLink() = default;
    DriverLink(const DriverLink&) {}
    DriverLink& operator=(const DriverLink&) { return *this; }
  } listedBy;
  // Place in GameContrl::AllButtleItemList, -1 when not listed (kept by GameContrl).
  int nListIndex = -1;

  /// The ball's behaviour for a new shot: the pooled one switched on and reset, or a new one.
  static ButtleItemCon* Fresh(GameObject* ball);
  /// Switched off while the ball is idle in the pool; the driver then drops it.
  void OnReturnToPool();
  bool inPlay() const { return enabled(); }
  /// Where the ball stands: while it flies it keeps its position itself and places its
  /// collider from it (its transform fetches it when read).
  Vector3 position() const {
    const Transform& t = gameObject()->transform();
    return t.positionKeeper() == this ? m_keptPosition : t.position();
  }
  Vector3 keptPosition() const override { return m_keptPosition; }
  ~ButtleItemCon() override;
  bool isShowcase() const { return m_showcase; }

  void setDate(Vector3 direction, int mask, float radius, float height, int skin, int trail,
               const std::string& name, const std::vector<Vector3>& path, const std::string& color);
  void SetDivMove(int mask, float radius, float height, int skin, int trail,
                  const std::string& name);
  void setInitButtle(int skin, int trail);
  void OnDropEffect(int skin, int trail, const std::string& name);
  void OnCallBackEffect(float fDelayTime);
  void OnStopMove();

  Vector3 GetMoveDir() const { return vMoveDir; }
  int GetButtleType() const { return m_nButtleType; }
  int GetTuoWeiType() const { return m_nTuoWeiType; }
  const std::string& GetName() const { return sName; }

  /// Once per fixed step: the path leg, then the flight step.
  void CheckNewMove() {
    if (bNewMove) StepPathLeg();
  }
  void CheckMove() {
    if (bMove) StepFlight();
  }
  /// Once per frame: the return glide.
  void CheckCallBackMove();

  void OnTriggerEnter(Collider& other) override;

 private:
  // Set only through SetName, which keeps m_showcase: asked every step, compared once.
  std::string sName;
  void SetName(const std::string& name);
  // A flight step's move: kept here when the collider can be placed from it, else written.
  void MoveTo(Vector3 to);
  SphereCollider* flightCollider() { return m_flightCollider.get(spherecol); }
  Collider* pendingHitCollider() { return m_pendingHitCollider.get(hitinfo.collider); }
  void StorePendingHit(RaycastHit hit);
  void ResetState();
  bool PendingHitGone();
  bool StrikePendingHit();
  void FlatBounceCorrection();
  static bool InsideBorder(Vector3 p) {
    return p.x <= 16.5f && p.x >= -16.5f && p.z <= 23.5f && p.z >= -23.5f;
  }
  // Out of the board: reported and sent back.
  void LeftBorder();
  void GoToLaunchLine();
  void StartGlide(Vector3 from, Vector3 to, float delay);
  void StartPathLeg(Vector3 from);
  void StepPathLeg();
  void StepFlight();
  void TurnToYaw(float yaw);
  void OnTriggerItemEffect(class ItemObjCon& cell);
};
