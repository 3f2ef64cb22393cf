#pragma once
// The sound manager as the scene sets it up: a main mixer fed by a music and a sound mixer.
class CSoundManager;

class SoundScene {
 public:
  /// Builds "SoundManager" with its mixers and groups in the active scene; it starts next frame.
  static CSoundManager* Build();
};
