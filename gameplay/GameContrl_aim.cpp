// The touch state machine, the aim angle with its clamp, and the aim line of up to four
// segments predicted with sphere casts.
#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemPoolCon.h"
#include "hud/gameBodyUI.h"
#include "util/Fun.h"

namespace {

// Turns pointer input into a shot direction and draws the predicted path of the ball. While play
// is on and no volley flies, a press outside the UI starts a drag. Each frame of the drag casts
// the pointer onto the board, turns the offset from the launch point into a yaw, clamps it and
// redraws the line, and the release then fires. The line is a chain of reused segment objects
// under oAimList, where one segment's end and reflected direction start the next. vMoveDir carries
// the clamped direction, while angleLook keeps the raw angle.
struct AimForm {
  int segments;
  bool cellsToo;
  const char* tint;
};

// CheckAim asks for type 0, the full line that bounces off cells as well as walls. Types 1 and 2
// look two segments ahead and pass through cells, because SetAimLine gives them the wall mask
// alone.
AimForm aimForm(int nType) {
  if (nType == 1) return {2, false, "005CFF"};
  if (nType == 2) return {2, false, "CF7A00"};
  return {4, true, "CF7A00"};
}

}  // namespace

void GameContrl::GetInputDirection() {
  if (nStartGame != 1 || isFire) return;
  // A drag released while play was held (the pause, a window) is over: kept, the unpressed
  // pointer went on aiming and the next release, even on a button, fired.
  if (activeInput && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) {
    activeInput = false;
    SetAimActive(false);
  }
  if (Input::GetMouseButtonDown(0)) {
    const bool touchBeganOverUI = Input::touchSupported() && Input::touchCount() > 0 &&
                                  Input::GetTouch(0).phase == TouchPhase::Began &&
                                  Input::IsPointerOverUI();
    if (Input::IsPointerOverUI() || touchBeganOverUI) return;
    activeInput = true;
  } else if (!activeInput) {
    return;
  }
  if (gameBodyUI* hud = gameBodyUI::inst) {
    if (hud->nGuide > 0) hud->OnCloseGuideEvent();
    hud->OnCloseMsgUI();
  }
  // Aiming comes before the release test, so vMoveDir already matches the pointer position of the
  // release frame when OnMouseFireUp runs.
  CheckAim();
  if (Input::GetMouseButtonUp(0)) OnMouseFireUp();
}

// acos covers only 0 to 180, so the sign of x picks the half: (1,0,0) gives 90 and (-1,0,0) gives
// 270. The floor on the length avoids dividing by zero, and the clamp keeps rounding from pushing
// the cosine outside the domain of acos.
float GameContrl::AngleOfDirection(Vector3 d) {
  const float cosine =
      std::clamp(d.z / std::max(1e-12f, glm::length(Vector3(d.x, 0, d.z))), -1.0f, 1.0f);
  const float angle = std::acos(cosine) * mathf::kRad2Deg;
  return d.x < 0 ? 360.0f - angle : angle;
}

// Downward angles are mirrored across the horizontal, so pulling back also aims up: 120 becomes 60
// and 200 becomes 340. The bands around level snap to 85 or 275, which keeps a ball from bouncing
// sideways almost without climbing.
float GameContrl::ClampAimAngle(float a) {
  if (a > 85 && a <= 95) return 85;
  if (a > 95 && a <= 180) return 180 - a;
  if (a > 180 && a < 265) return 540 - a;
  if (a >= 265 && a < 275) return 275;
  return a;
}

void GameContrl::CheckAim() {
  const Vector3 p = GetInitFirePos();
  vAimStart = p;
  if (!mainCamera) mainCamera = Camera::main();
  vScreenPoint = Vector3(0);
  if (mainCamera) {
    const Ray ray = mainCamera->ScreenPointToRay(Input::mousePosition());
    if (auto hit = Physics::Raycast(ray, Physics::kInfinity, targetmask))
      vScreenPoint = Vector3(hit->point.x, 0, hit->point.z);
  }
  const Vector3 flat(vScreenPoint.x - p.x, 0, vScreenPoint.z - p.z);
  // With the pointer on the launch point there is no direction to normalize, so the previous angle
  // and line stay.
  if (glm::length(flat) < 1e-6f) return;
  angleLook = AngleOfDirection(glm::normalize(flat));
  SetAimLine(angleLook, 0);
}

void GameContrl::SetAimLine(float fangle, int nType) {
  const float used = ClampAimAngle(fangle);
  vAimStart = GetInitFirePos();
  if (GameObject* aim = oAim.get()) {
    aim->transform().setPosition(vAimStart);
    aim->transform().setEulerAngles(Vector3(0, used, 0));
    vMoveDir = glm::normalize(aim->transform().forward());
  }
  const AimForm form = aimForm(nType);
  OnCreateAimLine(form.segments, form.cellsToo ? layermask : nLayWall,
                  Fun::StrToColor(form.tint, 1));
  SetWarningEffect();
}

void GameContrl::SetAimActive(bool mbool) {
  if (oAimList) oAimList->SetActive(mbool);
}

void GameContrl::OnCreateAimLine(int segments, int mask, Color tint) {
  Vector3 start = vAimStart, dir = vMoveDir;
  int last = segments;
  for (int i = 1; i <= segments; ++i) {
    if (!CreateOneAimLine(i, i == segments, mask, tint, start, dir)) {
      last = i;
      break;
    }
  }
  // Hides what a longer line left behind: if this one ends at segment 2, segments 3 and 4 go dark.
  // Names run without gaps because segments are created in order, so the first missing name ends
  // the loop.
  for (int i = last + 1; oAimList; ++i) {
    Transform* later = oAimList->transform().Find(std::to_string(i));
    if (!later) break;
    if (later->gameObject()->activeSelf()) later->gameObject()->SetActive(false);
  }
  if (oAimList) oAimList->SetActive(true);
}

// Needs oAimList and oAim to be set, which CreateOneAimLine checks first.
GameObject* GameContrl::AimSegment(int index) {
  const std::string name = std::to_string(index);
  if (Transform* found = oAimList->transform().Find(name)) return found->gameObject();
  GameObject* segment = GameObject::Instantiate(*oAim, &oAimList->transform());
  segment->name = name;
  return segment;
}

// The marker is a pooled ball in the current skin. It is swapped only when the skin changed, since
// this runs for each drawn segment on every aim update.
void GameContrl::RefreshAimMarker(GameObject* segment) {
  Transform* found = segment->transform().Find("newPoint");
  GameObject* marker = found ? found->gameObject() : nullptr;
  const ButtleItemCon* con = marker ? marker->GetComponent<ButtleItemCon>() : nullptr;
  if (marker && con && con->GetButtleType() == nUseButtleType) return;
  if (marker && itempool) itempool->OnCallBackOneButtleItem(marker);
  GameObject* ball = itempool ? itempool->GetButtleObj(nUseButtleType) : nullptr;
  if (!ball) return;
  ball->transform().SetParent(&segment->transform(), false);
  ball->name = "newPoint";
  if (SphereCollider* col = ball->GetComponent<SphereCollider>()) col->setEnabled(false);
  ButtleItemCon::Fresh(ball)->setInitButtle(nUseButtleType, -1);
}

// Draws segment `index` from `start` along `dir`; false when the line ends with it. On true,
// `start` and `dir` are the next segment's.
bool GameContrl::CreateOneAimLine(int index, bool last, int mask, Color tint, Vector3& start,
                                  Vector3& dir) {
  if (!oAimList || !oAim) return false;
  GameObject* segment = AimSegment(index);
  RefreshAimMarker(segment);
  segment->transform().setEulerAngles(Vector3(0, AngleOfDirection(dir), 0));
  segment->transform().setPosition(start);
  const auto hit = Physics::SphereCast(start, fBulletRadius, dir, nCheckLong, mask);
  // The cast reports the contact point, so the ball's centre lies one radius off the surface: a
  // wall at x = 5 with radius 0.5 stops the centre at 4.5.
  const Vector3 end = hit ? hit->point + hit->normal * fBulletRadius : start + dir * nCheckLong;
  float length = glm::distance(start, end);
  GameObject* hitObject = hit ? hit->gameObject() : nullptr;
  const bool bottom = hitObject && hitObject->CompareTag("wall") && hitObject->name == "wall_down";
  Transform* markerT = segment->transform().Find("newPoint");
  const bool ends = last || bottom || !hit;
  // Only a closing segment is cut to 10 units; one that bounces must reach its contact point,
  // where the next begins.
  if (ends) length = std::min(length, 10.0f);
  if (markerT) {
    markerT->gameObject()->SetActive(!ends);
    if (!ends) markerT->setPosition(end);
  }
  if (Transform* strip = segment->transform().Find("aimobj")) {
    // The strip is centred on its segment, so a length of 8 puts it at z = 4 and repeats the
    // texture 4 times, which keeps the pattern's density equal on long and short segments.
    strip->setLocalPosition(Vector3(0, 0, length / 2));
    Vector3 scale = strip->localScale();
    scale.y = length;
    strip->setLocalScale(scale);
    if (MeshRenderer* mesh = strip->gameObject()->GetComponent<MeshRenderer>()) {
      mesh->material.SetTextureScale("_MainTex", Vector2(1, length / 2));
      mesh->material.SetColor("_TintColor", tint);
      mesh->material.color = tint;
    }
  }
  segment->SetActive(true);
  if (ends) return false;
  start = end;
  dir = glm::reflect(dir, hit->normal);
  // Flattening removes any vertical part a tilted contact normal adds, so the next segment stays
  // in the board plane.
  dir.y = 0;
  dir = glm::normalize(dir);
  return true;
}
