#pragma once
// The prop tutorial window: opens on entering the level that unlocks a prop the player lacks,
// with the prop's name, its description, a preview picture and the prop's looping video once
// the video store has it. Closing it lets play run.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

class NetLiving;
class RawImage;
class Text;
class UIGameObjList;
class UIWindow;
class VideoPlayer;

class UIGuideCon : public Behaviour<UIGuideCon> {
 public:
  static inline UIGuideCon* inst = nullptr;

  Ref<UIGameObjList> UIGameObj;
  bool mbool = false;
  Ref<Text> tTitleName;
  Ref<Text> tDesc;
  Ref<Text> tMsg;
  Ref<GameObject> bCloseBut;
  Ref<RawImage> rawimage;
  Ref<VideoPlayer> videoPlayer;
  Ref<GameObject> oBody;
  std::shared_ptr<NetLiving> hero;
  /// File name of the prop's video, "" when none.
  std::string sVideoName;
  /// File name now playing, "" when none.
  std::string sNowPlayVideo;

  /// Reads the layout: 0 body, 1 title, 2 description, 3 message, 4 close button, 5 the
  /// picture (a RawImage, whose size is the box that pictures are fitted into) with the
  /// VideoPlayer on the window's own object.
  void OnStart();
  void OpenUI(std::shared_ptr<NetLiving> net, int nLuckItem);
  void ShowData(int nLuckItem);
  /// Plays the prop's video when it is downloaded and nothing plays; asks the store otherwise.
  void PlayVideo();
  void onUIClose();
  bool isShowing() const;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  UIWindow* window();
  void OnCloseEnd();
  void stopVideo();
  // Sizes the picture to the largest rectangle of `pixels`' shape inside its box.
  void fitPicture(Vector2 pixels);

  // The video waits to be prepared before it is shown.
  std::string m_preparing;
  Vector2 m_pictureBox{0, 0};
};
