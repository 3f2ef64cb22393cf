#pragma once
// The window root as an editor would have made it: the logo, the ad-loading overlay, the
// centre message template and its layer, the confirmation window, the settings, instructions
// and consent windows and the flying-star layer, listed in the root's indexed list at the positions
// its logic reads.
class UICanvasCon;

class CanvasScene {
 public:
  static UICanvasCon* Build();
};
