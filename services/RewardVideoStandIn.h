#pragma once
// The desktop's stand-in for the native SDK's rewarded video: while the SDK plays a video, a
// full-screen overlay runs for `fVideoLength` seconds with a countdown and a close button.
// Running to the end completes the video, the close button gives it up. Between videos the
// stand-in "loads" the next one after `fLoadTime` seconds. It only shows what the SDK plays,
// and the SDK only plays what the ads front asked for.
#include "engine/core/GameObject.h"

class DesktopSdk;
class Image;
class Text;

class RewardVideoStandIn : public Behaviour<RewardVideoStandIn> {
 public:
  static inline RewardVideoStandIn* inst = nullptr;

  float fVideoLength = 5;
  float fLoadTime = 1;
  /// Off: no video ever becomes available by itself (tests set availability themselves). The
  /// stand-in sleeps while a video is loaded or none is to be: turned on then, it loads at the
  /// SDK's next news.
  bool bAutoLoad = true;

  Ref<GameObject> oPlayer;  // the overlay, hidden when no video plays
  Ref<Image> iPicture;      // the "video": a picture that changes as it plays
  Ref<Image> iProgress;     // filled horizontally with the part watched
  Ref<Text> tTime;          // whole seconds left
  Ref<GameObject> oCloseBut;

  bool isShowing() const { return m_showing; }
  /// Seconds of the playing video watched so far.
  float watched() const { return m_watched; }
  /// The player's close button.
  void OnClose();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void show(bool shown);
  void paint();
  // The SDK in use when it is the desktop's, else null; looked up again when another takes over.
  DesktopSdk* desktopSdk();

  bool m_showing = false;
  float m_watched = 0;
  float m_loading = 0;
  unsigned long long m_sdkGeneration = ~0ull;
  DesktopSdk* m_desktopSdk = nullptr;
};
