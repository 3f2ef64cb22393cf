#pragma once
// What the first scene holds for the boot: the main camera, the ads front with the SDK's ads
// wrapper, and the game root object.
class gameRoot;

class BootScene {
 public:
  struct Options {
    /// Put the frame-rate meter on the root.
    bool withFpsMeter = true;
    /// The lobby opens the consent window once.
    bool isOpenGdpr = false;
  };

  /// Builds "Main Camera" (tagged "MainCamera", with a Camera), "Plumet" (AdsManager, CNorvik)
  /// and "gameRoot" (with its
  /// component, and the meter when asked) in the active scene. The root starts in the next frame.
  static gameRoot* Build(const Options& options);
  static gameRoot* Build() { return Build(Options{}); }
};
