/*
 * Plays named effects from copies of hidden template objects. InitUserSound has to run first,
 * because it fills the template table and playSound drops a name it can't find there. playSound
 * then picks the route: type 1 keeps a single source per name and reuses it, while the other types
 * take an object for each play and attach a SoundAutoDestroy that hands it back when the sound
 * ends.
 */
#include "audio/CPlayerSound.h"

#include "audio/CSoundManager.h"
#include "audio/SoundAutoDestroy.h"
#include "boot/gameRoot.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "gameplay/CEffectPools.h"
#include "profile/NetLiving.h"

// Built once, on the first call. Only the two UI names differ from their resource: "uiopen" loads
// "Audio/UI_open", while "hit" loads "Audio/hit".
const std::vector<std::pair<std::string, std::string>>& CPlayerSound::EffectTable() {
  static const std::vector<std::pair<std::string, std::string>> table = [] {
    std::vector<std::pair<std::string, std::string>> t = {{"uiopen", "UI_open"},
                                                          {"uiclose", "UI_close"}};
    for (const char* same :
         {"break",    "bomb",    "laser", "addbuttle",  "start", "warning", "pass",  "dead",
          "changeui", "addbut",  "Horus", "Time_Pause", "hit",   "break_1", "shoot", "peizhuang",
          "shexian",  "useitem", "bzq",   "dy",         "hlszy", "jffk",    "lz",    "rzfb",
          "sczy",     "sd",      "ts",    "xn",         "ygq",   "zq"})
      t.emplace_back(same, same);
    return t;
  }();
  return table;
}

void CPlayerSound::InitUserSound(NetLiving* player) {
  hero = player;
  for (const auto& [name, resource] : EffectTable()) {
    auto clip = AudioClip::Load("Audio/" + resource);
    // An effect whose clip doesn't load gets no template, so later requests for it stay silent.
    if (!clip) continue;
    GameObject* templ = GameObject::Create(name, &transform());
    templ->SetActive(false);
    auto* source = templ->AddComponent<AudioSource>();
    source->clip = clip;
    soundTemplates[name] = templ;
  }
  if (hero) hero->applySoundSetting();
}

GameObject* CPlayerSound::makeSoundObject(GameObject& templ, float pitch) {
  GameObject* object = CEffectPools::Instance ? CEffectPools::Instance->TakeOrCreate(templ)
                                              : GameObject::Instantiate(templ);
  Transform* container = gameRoot::inst && gameRoot::inst->soundContainer
                             ? &gameRoot::inst->soundContainer->transform()
                             : nullptr;
  object->transform().SetParent(container);
  auto* source = object->GetComponent<AudioSource>();
  // Switched off before the object is activated below, which leaves the start of the sound to the
  // callers.
  source->playOnAwake = false;
  if (pitch > 0) source->pitch = pitch;
  source->outputAudioMixerGroup =
      CSoundManager::Instance ? CSoundManager::Instance->soundeffect : nullptr;
  // A fresh copy of the hidden template is hidden too.
  object->SetActive(true);
  return object;
}

void CPlayerSound::playPooled(GameObject& templ, float pitch) {
  GameObject* object = makeSoundObject(templ, pitch);
  auto* source = object->GetComponent<AudioSource>();
  // Added anew for each play, since the component destroys itself once it has given the object
  // back.
  auto* giveBack = object->AddComponent<SoundAutoDestroy>();
  // The id comes from the template, not the copy, so the object returns to the pool of its own
  // template.
  giveBack->GID = CEffectPools::templateId(templ);
  giveBack->source = source;
  source->Play();
  lastSoundObject = object;
  lastSource = source;
  lastTemplate = &templ;
}

void CPlayerSound::playPersistent(const std::string& nm, GameObject& templ, float pitch) {
  // The lookup inserts an empty entry for a new name, which is filled below. `pitch` therefore
  // counts only when the source is made.
  AudioSource* source = AllSourceList[nm].get();
  if (!source) {
    source = makeSoundObject(templ, pitch)->GetComponent<AudioSource>();
    AllSourceList[nm] = source;
  }
  // A request made while the sound is still playing neither restarts nor overlaps it.
  if (!source->isPlaying()) source->Play();
}

void CPlayerSound::playSound(const std::string& nm, float pitch, int nType) {
  // A throttled sound is dropped before its name is looked up: every strike asks for one.
  if (nType == 2 && Time::time() - fDealy < kThrottleSeconds) return;
  auto it = soundTemplates.find(nm);
  GameObject* templ = it == soundTemplates.end() ? nullptr : it->second.get();
  if (!templ) return;
  if (nType == 1) {
    playPersistent(nm, *templ, pitch);
    return;
  }
  // Stamped only after the template is found, so an unknown name doesn't use up the interval.
  if (nType == 2) fDealy = Time::time();
  playPooled(*templ, pitch);
}
