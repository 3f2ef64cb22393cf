#pragma once
// The sound manager as the scene sets it up: a main mixer fed by a music and a sound mixer, and
// the looping background music on the music mixer.
class CSoundManager;

class SoundScene {
 public:
  /// Builds "SoundManager" with its mixers and groups and its child "BackgroundMusic" in the
  /// active scene; it starts (and the music with it) next frame.
  static CSoundManager* Build();
};
