#pragma once
// The ads front: every rewarded video goes through here. A screen asks for a video of a reward
// type; the front asks the SDK, shows the loading overlay while it waits, and tells the
// receiver of that type the outcome: 1 watched, 0 no video could be played, -1 given up.
// The loading overlay is the window root's `AdLoading`.
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/sched/Routine.h"

class NetLiving;

class CNorvik : public Behaviour<CNorvik> {
 public:
  static inline CNorvik* inst = nullptr;

  /// Outcome codes handed to receivers.
  static constexpr int kWatched = 1;
  static constexpr int kFailed = 0;
  static constexpr int kGivenUp = -1;
  /// Seconds a request waits for a video to load.
  static constexpr float kWaitSeconds = 5;

  /// Who answers a reward type (types 1, 2, 6, 7: Hud; 4: Shop when open, else HudOutcomeOnly
  /// when open (in a level), else nobody; 5: StarReward; 8: Skins; 9, 10: Lobby).
  enum class Receiver { Hud, HudOutcomeOnly, Shop, StarReward, Skins, Lobby, Count };
  /// Called with (reward type, parameter, outcome).
  using Handler = std::function<void(int rewardType, int param, int code)>;

  int rewardType = -1;
  int nAdsParam = -1;
  bool autoPlay = false;
  bool adReady = false;
  std::shared_ptr<NetLiving> hero;

  /// Registers the receiver's handler; `isOpen` (none: always) says whether it takes outcomes
  /// now. An empty handler unregisters.
  void setReceiver(Receiver receiver, Handler handler, std::function<bool()> isOpen = {});

  void initNorvik(std::shared_ptr<NetLiving> player) { hero = std::move(player); }
  /// Asks for a video; true when it started at once.
  bool OnShowRewardVideo(int reward_type, int _nAdsParam);
  /// The request of that type fails (outcome 0).
  void OnCancelRewardVideo(int typereward);
  void closeLoading();

  // SDK outcomes (attached to the ads wrapper's events at start).
  void onRewardLoaded();
  void onRewardComplete();
  void onRewardInterupt();
  void onRewardPlayError();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Slot {
    Handler handler;
    std::function<bool()> isOpen;
  };
  Routine waitForVideo();
  void playNow();
  void showLoading(bool shown);
  void report(const char* event, int status);
  /// The receiver of `type` now (set in `which`), or nullptr.
  const Slot* receiverOf(int type, Receiver* which) const;
  enum class Outcome { Watched, GivenUp, Failed };
  /// Hands the outcome to the receiver of the request, then forgets the request.
  void dispatch(Outcome outcome);
  void fail();

  std::array<Slot, static_cast<size_t>(Receiver::Count)> m_receivers;
  RoutineId m_waiting{};
  bool m_waitingRunning = false;
};
