/*
 * Shows one prop's tutorial: texts and a preview picture at once, then a looping clip in the same
 * picture. OpenUI fills the window, and its opened callback calls PlayVideo, which asks
 * PlayVideoManager for a clip that is not here yet and is called again when a fetch succeeds.
 * Update waits for the player to be prepared before the clip replaces the preview. The clip's name
 * goes from sVideoName to m_preparing to sNowPlayVideo, and the last two tell whether playback is
 * under way.
 */
#include "hud/UIGuideCon.h"

#include <algorithm>
#include <utility>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/core/Debug.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "gameplay/GameContrl.h"
#include "hud/PlayVideoManager.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "util/Fun.h"

void UIGuideCon::Awake() {
  inst = this;
  // Built shown so that it registers; hidden until a level opens it.
  gameObject()->SetActive(false);
}

void UIGuideCon::OnDestroy() {
  if (inst == this) inst = nullptr;
}

UIWindow* UIGuideCon::window() {
  UIWindow* w = gameObject()->GetComponent<UIWindow>();
  return w ? w : gameObject()->AddComponent<UIWindow>();
}

bool UIGuideCon::isShowing() const {
  // Also false when a parent is hidden, and PlayVideoManager then leaves the window alone.
  return gameObject()->activeInHierarchy();
}

void UIGuideCon::OnStart() {
  if (mbool) return;
  mbool = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  UIGameObj = list;
  oBody = list->Get_GameObj(0);
  tTitleName = list->Get<Text>(1);
  tDesc = list->Get<Text>(2);
  tMsg = list->Get<Text>(3);
  bCloseBut = list->Get_GameObj(4);
  rawimage = list->Get<RawImage>(5);
  // The laid out size is kept before fitPicture changes it; each later fit is measured against
  // this box.
  if (rawimage) m_pictureBox = RectTransform::Of(rawimage->gameObject())->sizeDelta;
  videoPlayer = gameObject()->GetComponent<VideoPlayer>();
  if (tMsg) tMsg->text = Language::GetLang(3002);
  if (bCloseBut) {
    UIClick::On(bCloseBut.get(), [this] { onUIClose(); });
    if (Text* label = bCloseBut->GetComponentInChildren<Text>(true)) {
      label->text = Language::GetLang(3003);
    }
  }
  UIWindow* w = window();
  w->oBody = oBody;
  w->onOpened = [this] { PlayVideo(); };
  w->onClosed = [this] { OnCloseEnd(); };
  w->onBack = [this] { onUIClose(); };
}

void UIGuideCon::OpenUI(std::shared_ptr<NetLiving> net, int nLuckItem) {
  hero = std::move(net);
  OnStart();
  // The old clip's names must be cleared, or PlayVideo would take the new prop for one already
  // playing.
  stopVideo();
  // Has to come before OpenWindow, whose opened callback plays sVideoName.
  ShowData(nLuckItem);
  window()->OpenWindow();
}

void UIGuideCon::ShowData(int nLuckItem) {
  if (!gameRoot::inst) return;
  const daojuXML* found = gameRoot::inst->dapjuXmlDict.find(nLuckItem);
  if (!found) return;
  const daojuXML& prop = *found;
  if (tTitleName)
    tTitleName->text = Language::GetLang(3001, Language::GetLang(Language::TextId(prop.sName1)));
  if (tDesc) tDesc->text = Language::GetLang(Language::TextId(prop.sDesc1));
  if (RawImage* picture = rawimage.get()) {
    picture->texture.reset();
    picture->sprite = Fun::GetSprite("gameui/" + prop.sVideo);
    picture->gameObject()->SetActive(picture->sprite != nullptr);
    if (picture->sprite) fitPicture(picture->sprite->size);
  }
  sVideoName = prop.sVideo + ".mp4";
}

void UIGuideCon::PlayVideo() {
  if (sVideoName.empty()) return;
  if (!PlayVideoManager::HasVideo(sVideoName)) {
    if (PlayVideoManager::Instance) PlayVideoManager::Instance->OnDownLoadVideo(sVideoName);
    return;
  }
  VideoPlayer* player = videoPlayer.get();
  // A fetch of some other clip calls this too, so a clip being prepared or played is left alone.
  if (!player || !sNowPlayVideo.empty() || !m_preparing.empty() || player->isPlaying()) return;
  player->url = PlayVideoManager::VideoPath(sVideoName);
  player->playOnAwake = false;
  player->skipOnDrop = true;
  player->isLooping = true;
  player->Prepare();
  m_preparing = sVideoName;
}

void UIGuideCon::Update() {
  if (m_preparing.empty()) return;
  VideoPlayer* player = videoPlayer.get();
  if (!player) return;
  if (!player->isPrepared()) {
    // A file that cannot be played leaves the window with its preview.
    if (!player->error().empty()) m_preparing.clear();
    return;
  }
  // The pointer shares no ownership, so resetting it in stopVideo does not delete the player's
  // texture.
  if (RawImage* picture = rawimage.get()) {
    // The player owns its texture and outlives the picture's use of it.
    picture->texture = std::shared_ptr<Texture>(std::shared_ptr<Texture>(), &player->texture());
    picture->gameObject()->SetActive(true);
  }
  player->Play();
  // The texture takes the clip's size with its first frame.
  fitPicture(Vector2(float(player->texture().width()), float(player->texture().height())));
  // Emptying m_preparing ends the waiting, so Play is called once per preparation.
  sNowPlayVideo = std::exchange(m_preparing, {});
}

void UIGuideCon::fitPicture(Vector2 pixels) {
  RawImage* picture = rawimage.get();
  if (!picture || pixels.x <= 0 || pixels.y <= 0 || m_pictureBox.x <= 0) return;
  // The smaller ratio keeps the clip whole and its shape: 1280 by 720 in a 600 by 400 box scales
  // by 0.46875 to 600 by 337.5.
  const float scale = std::min(m_pictureBox.x / pixels.x, m_pictureBox.y / pixels.y);
  RectTransform::Of(picture->gameObject())->sizeDelta = pixels * scale;
}

void UIGuideCon::onUIClose() {
  window()->CloseWindow();
}

void UIGuideCon::OnCloseEnd() {
  // Play is held until nStartGame is 1; the prop buttons refuse taps before that.
  if (GameContrl::inst) GameContrl::inst->nStartGame = 1;
  stopVideo();
}

void UIGuideCon::stopVideo() {
  sNowPlayVideo.clear();
  m_preparing.clear();
  if (VideoPlayer* player = videoPlayer.get()) player->Stop();
  if (RawImage* picture = rawimage.get()) picture->texture.reset();
}
