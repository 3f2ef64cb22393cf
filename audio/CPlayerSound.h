#pragma once
// The player's sound table: effects played by name, pooled, one throttled channel.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

class NetLiving;
class AudioSource;

class CPlayerSound : public Behaviour<CPlayerSound> {
 public:
  /// Least time between two throttled effects (any names).
  static constexpr float kThrottleSeconds = 0.08f;

  NetLiving* hero = nullptr;
  /// One hidden template per effect name.
  std::unordered_map<std::string, Ref<GameObject>> soundTemplates;
  /// Persistent sources by name (channel 1).
  std::unordered_map<std::string, Ref<AudioSource>> AllSourceList;
  /// Engine time of the last throttled effect.
  float fDealy = -1;
  Ref<GameObject> lastSoundObject;
  Ref<AudioSource> lastSource;
  Ref<GameObject> lastTemplate;

  /// Loads the effect table from "Audio/" and switches sound on or off by the player's setting.
  void InitUserSound(NetLiving* player);
  /// Plays `nm`: `nType` 0 a new pooled sound, 2 the same but throttled, 1 one persistent source
  /// per name. A `pitch` above 0 replaces the template's. Unknown names play nothing.
  void playSound(const std::string& nm, float pitch, int nType);

  /// Effect names and the resources they load.
  static const std::vector<std::pair<std::string, std::string>>& EffectTable();

 private:
  GameObject* makeSoundObject(GameObject& templ, float pitch);
  void playPooled(GameObject& templ, float pitch);
  void playPersistent(const std::string& nm, GameObject& templ, float pitch);
};
