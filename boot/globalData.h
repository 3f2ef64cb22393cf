#pragma once
// Settings every part of the game reads by name. Constants, except `lang` (chosen at start)
// and the two remote hosts (set before the boot or from the preferences; empty means nothing is
// fetched).
#include <array>
#include <map>
#include <string>

#include "engine/core/Math.h"

class globalData {
 public:
  // Language code of the texts; replaced at start by gameRoot::CheckLanguage.
  static inline std::string lang = "en";

  // Camera poses (positions in world units, rotations as Euler degrees).
  static inline const Vector3 gameBodycamarpos{0, 64, -24};
  static inline const Vector3 gameBodycamarRot{68, 0, 0};
  static inline const Vector3 gameBigBodycamarpos{0, 75, -14};
  static inline const Vector3 gameBigBodycamarRot{72, 0, 0};
  static inline const Vector3 YuLanCamareRot{90, 0, 0};

  // Reference size of the interface canvas in pixels.
  static constexpr int CanvasWidth = 1080;
  static constexpr int CanvasHeight = 1920;

  // Board geometry: centre of the cell in column 1 of the first visible row, cell pitch,
  // death line, upper bound for random props, launch line, base ball speed.
  static inline const Vector3 vMapStartPos{-15, 0, 19};
  static inline const Vector3 vBigMainMapStartPos{-21.5f, 0, 30};
  static inline const Vector3 vBigGameMapStartPos{-21.5f, 0, 40};
  static constexpr float fItemSize = 3;
  static constexpr float fBigItemSize = 1.95f;
  static constexpr float fDieLine = -17;
  static constexpr float fBigDieLine = -16;
  static constexpr float fUpBround = 22;
  static constexpr float fButtle_Z = -21;
  static constexpr float fBigButtle_Z = -18;
  static constexpr float fBaseButtleSpeed = 1;

  // Walls: centre positions and scales (top/bottom take HScale, left/right VScale).
  static inline const Vector3 vMapUp{0, -0.016f, 24.49f};
  static inline const Vector3 vMapLeft{-17.5f, -0.016f, 1};
  static inline const Vector3 vMapDown{0, -0.016f, -22.5f};
  static inline const Vector3 vMapRight{17.5f, -0.016f, 1};
  static inline const Vector3 vMapHScale{37, 2, 1};
  static inline const Vector3 vMapVScale{45, 2, 1};
  static inline const Vector3 vBigMapUp{0, -0.016f, 42};
  static inline const Vector3 vBigMapLeft{-23.5f, -0.016f, 11};
  static inline const Vector3 vBigMapDown{0, -0.016f, -19.7f};
  static inline const Vector3 vBigMapRight{23.5f, -0.016f, 11};
  static inline const Vector3 vBigMapHScale{55, 2, 1};
  static inline const Vector3 vBigMapVScale{70, 2, 1};

  // Remote servers: scheme and host (and port), e.g. "https://cdn.example.org". Empty until
  // configured (the game's command line, or the preferences below), and while empty nothing is
  // fetched from them.
  static inline std::string configCDNHost;
  static inline std::string videoCDNHost;
  /// Preference keys (texts) of the two hosts.
  static constexpr const char* kConfigHostKey = "configCDNHost";
  static constexpr const char* kVideoHostKey = "videoCDNHost";
  /// Fills each host still empty from its preference; a stored value that cannot name a server
  /// is logged and left out.
  static void ReadHostSettings();
  /// `host` without a trailing "/"; "" with `problem` set when it is not "http(s)://host[:port]".
  static std::string CheckedHost(const std::string& host, std::string& problem);
  /// The remote parameter file's address; empty while `configCDNHost` is empty.
  static std::string configCDNUrl();
  /// Base address of the guide videos (ends with "/"); empty while `videoCDNHost` is empty.
  static std::string myvideoCN_dyCDNUrlDefault();

  /// Lobby connector pieces by direction key: anchored x, anchored y, width (canvas pixels),
  /// rotation about the view axis (degrees).
  static inline const std::map<std::string, std::array<int, 4>> mMapDic{
      {"zxz", {-25, 0, 60, 180}},    {"sxs", {0, 25, 60, 90}},      {"yxy", {25, 0, 60, 0}},
      {"xxx", {0, -25, 60, -90}},    {"zxy", {-25, 0, 60, 0}},      {"sxx", {0, 20, 60, -90}},
      {"yxz", {25, 0, 60, 180}},     {"xxs", {0, -25, 60, 90}},     {"x1sxx", {0, 12, 50, -90}},
      {"x2sxx", {0, 0, 30, -90}},    {"xxxx", {0, -25, 60, -90}},   {"cc", {370, -113, 750, 0}},
      {"c", {0, -245, 263, 0}},      {"sxxz", {-125, 20, 60, -90}}, {"sxxy", {125, 20, 60, -90}},
      {"xxsy", {125, -470, 60, 90}},
  };
};
