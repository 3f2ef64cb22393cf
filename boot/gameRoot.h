#pragma once
// The root object: lives for the whole run, boots the game (camera, language, save, every data
// table in a fixed order, the player, the login), then holds the tables, saves (every two
// minutes when the record changed, on focus loss, on quit), counts the online time and feeds
// the frame-rate averages.
//
// Level maps: callers look in `mapXMLDict` first; when the level is missing they call
// `LoadOneMapXml(level, kind, beginGameType)`. Once the file is stored the root calls
// `mapLoadListener` (kind 0 OnCreatePreviewMap, 1 OnStartGuanKaGame, 4 OnCreateButtleMap; other
// kinds only store). A file that cannot be fetched or parsed is logged and nothing is called.
//
// Boot progress is readable: `bootStep` is the last step done (1 save .. 12 login), `bootState`
// ends Finished or Failed; on failure `failedStep` and `bootError` say where and why.
#include <memory>
#include <string>

#include "boot/ButtleXML.h"
#include "boot/FPS.h"
#include "boot/MapLoadListener.h"
#include "boot/daojuXML.h"
#include "boot/gameXML.h"
#include "boot/mainMapXML.h"
#include "boot/mapBaseXML.h"
#include "boot/mapXML.h"
#include "boot/starRewardXML.h"
#include "boot/zhangaiXML.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "profile/SaveFile.h"
#include "util/OrderedDict.h"

class NetLiving;
class CAnalytics;
class WebRequest;

enum class BootState { NotStarted, Loading, Finished, Failed };

class gameRoot : public Behaviour<gameRoot> {
 public:
  /// The shared instance, set when the root starts.
  static inline gameRoot* inst = nullptr;

  OrderedDict<int, std::string> langXML;
  OrderedDict<int, mapXML> mapXMLDict;
  OrderedDict<int, mapBaseXML> mapBaseXMLDict;
  OrderedDict<int, mainMapXML> mainMapListXMLDict;
  /// The chapter records again, keyed by `mapid`.
  OrderedDict<int, mainMapXML> AllMainMapLuckDict;
  OrderedDict<int, daojuXML> dapjuXmlDict;
  OrderedDict<int, zhangaiXML> zhangaiXmlDict;
  /// Unlock level -> prop id (the first prop in file order for each level).
  OrderedDict<int, int> skillUnLuckData;
  OrderedDict<int, starRewardXML> mapStarRewardDict;
  OrderedDict<int, ButtleXML> mapButtleDateDict;
  /// The skins whose `nShowList` is 1.
  OrderedDict<int, ButtleXML> mapShowButtleDateDict;
  gameXML gameDateXml;
  /// "_soundContainer": parent of every sound object.
  Ref<GameObject> soundContainer;
  /// The save record's JSON text as read at start (or a fresh one).
  std::string userDataText;
  /// The save file "ud.dat" (keeps an unloadable one aside before saving over it).
  SaveFile saveFile;
  std::shared_ptr<NetLiving> HeroPlayer;
  Ref<Camera> mainCamera;
  Ref<CAnalytics> analytic;
  /// The frame-rate meter, when the scene has one.
  Ref<FPS> fps;
  float widthHeightRateMin = 0.5625f;
  float widthHeightRateMax = 0.46182266f;
  static constexpr float cameraFieldMin = 60;
  static constexpr float cameraFieldMax = 70;
  /// Set by the scene: the lobby opens the consent window once and clears it.
  bool isOpenGdpr = false;
  /// Engine seconds online in this run, where the current stretch began, last save, next
  /// clearing of the frame-rate averages.
  float onlineTime = 0;
  float onlineBegin = 0;
  float saveTimeout = 0;
  /// What the last save wrote (without its time), to skip timed saves that would change nothing.
  std::string lastSavedState;
  float fpsWriteTimeout = 0;

  BootState bootState = BootState::NotStarted;
  int bootStep = 0;
  int failedStep = 0;
  std::string bootError;
  /// Receiver of finished map loads (the gameplay controller); may be null.
  MapLoadListener* mapLoadListener = nullptr;

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnApplicationPause(bool pause) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  void Save();
  void newUserData();
  /// Writes the record now; false (logged) when there is none or it could not be written.
  bool saveData();
  void createPlayer();
  void loginFinish();
  void setOnlineTime(bool must);
  /// Time scale 0 while paused, 1 otherwise.
  void GamePause(bool pause);
  void PostFps();
  /// Chooses `globalData::lang` from the device's language.
  void CheckLanguage();

  // The offer of a newer build, once the remote parameters are applied.
  /// The first check only notes its time; within the offer window (or after it, for the
  /// "douyin" channel, with the "other" record) compares the channel's listed build.
  void CheckUpdateApk();
  /// Shows the offer when the channel `cname` lists a different build to install by itself at
  /// a plain https address; false when nothing is offered.
  bool ChangeChannerVer(std::string cname);
  /// The player confirmed: the address goes to the SDK's package download (the desktop opens
  /// it in the browser).
  void OnUpdateApk(const std::string& szParam);

  // Table readers: each takes a whole file's text and returns "" when it was read, else the
  // problem (rows read before it stay stored).
  std::string readLangXml(const std::string& txt);
  std::string readGameDataXML(const std::string& txt);
  std::string readMapBaseDataXML(const std::string& txt);
  std::string readMainMapListXML(const std::string& txt);
  std::string readDaoJuXML(const std::string& txt);
  std::string readZhangAiXML(const std::string& txt);
  std::string readStarRewardXMLDict(const std::string& txt);
  std::string readButtleXMLDict(const std::string& txt);
  /// Stores every record of a map file under its id, replacing an earlier one.
  std::string readMapXML(const std::string& txt, int nType);

  /// Starts fetching a level's map file and returns at once (see the note at the top).
  void LoadOneMapXml(int nLevel, int nType, int _BeginGameType);

  /// Field of view in degrees for a screen of `width` x `height` pixels: 60 at 9:16 and
  /// wider, 70 at 375:812, linear between; narrower still, it widens so that the view keeps
  /// the width it has at 375:812 and the side walls stay in sight.
  float FieldOfViewFor(int width, int height) const;
  /// Largest shipped files read, by kind; a bigger one is refused like a broken one.
  static constexpr size_t kMaxLanguageBytes = size_t{1} << 20;
  static constexpr size_t kMaxTableBytes = size_t{4} << 20;
  static constexpr size_t kMaxLevelBytes = size_t{1} << 20;

  /// Address of a shipped file below the streaming-assets folder ("file://" off Android).
  static std::string StreamingAddress(const std::string& relativePath);
  /// Full path of the save file "ud.dat" in the persistent data folder.
  static std::string SaveFilePath();

 private:
  /// Sets the main camera's field of view for the current screen shape, when it changed.
  void ApplyFieldOfView();

  int fieldOfViewWidth = 0;
  int fieldOfViewHeight = 0;
  Routine load();
  /// The record's JSON text with its save time left out.
  std::string recordState() const;
  Routine LoadMapXML(int nLevel, int nType, int _BeginGameType);
  /// Fetches one table and hands it to `reader`; false (boot failed) on any problem.
  bool readFetched(int step, const std::string& file, const WebRequest& request,
                   std::string (gameRoot::*reader)(const std::string&));
  void failBoot(int step, const std::string& what, const std::string& problem);
  void callMapListener(int nLevel, int nType, int _BeginGameType);
};
