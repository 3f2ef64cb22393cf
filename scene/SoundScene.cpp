/*
 * Builds the sound manager's object and wires the audio path: the music source plays into a group
 * of the music mixer, and the music and sound mixers both feed the main mixer's Master group. The
 * main volume therefore acts on both, while each of the two keeps a volume of its own.
 */
#include "scene/SoundScene.h"

#include "audio/CSoundManager.h"

CSoundManager* SoundScene::Build() {
  GameObject* object = GameObject::Create("SoundManager");
  auto* manager = object->AddComponent<CSoundManager>();
  manager->mainMixer = std::make_shared<AudioMixer>("Main");
  manager->mainMixer->exposeVolume("mainVol");
  AudioMixerGroup* master = manager->mainMixer->addGroup("Master");
  manager->musicMixer = std::make_shared<AudioMixer>("Music");
  manager->musicMixer->exposeVolume("musicMasterVol");
  manager->musicMixer->outputAudioMixerGroup = master;
  manager->soundMixer = std::make_shared<AudioMixer>("Sound");
  manager->soundMixer->exposeVolume("soundMasterVol");
  manager->soundMixer->outputAudioMixerGroup = master;
  manager->backgroundMusic = manager->musicMixer->addGroup("backgroundMusic");
  manager->backgroundSoundEffects = manager->soundMixer->addGroup("backgroundSoundEffects");
  manager->soundeffect = manager->soundMixer->addGroup("soundeffect");
  GameObject* music = GameObject::Create("BackgroundMusic", &object->transform());
  auto* source = music->AddComponent<AudioSource>();
  // The source does not start by itself; the manager holds it in musicSource and decides when it
  // plays.
  source->playOnAwake = false;
  source->loop = true;
  source->clip = AudioClip::Load("Audio/bgm");
  source->outputAudioMixerGroup = manager->backgroundMusic;
  manager->musicSource = source;
  return manager;
}
