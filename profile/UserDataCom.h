#pragma once
// What lives for one run of the app beside the saved record: the day-change check and the
// running frame-rate sums of levels and of the lobby.

class NetLiving;

class UserDataCom {
 public:
  int fpsgame = 0;
  int fpslobby = 0;
  NetLiving* hero = nullptr;
  float initTime = 0;
  int fpsgameCount = 0;
  int fpslobbyCount = 0;

  void initUserCom(NetLiving* user);
  /// Counts a new day of play (consecutive days, days played) once per day of the year.
  void checkPassDay();

  /// One frame-rate sample, to the level sums while a level runs, else to the lobby sums.
  void WriteFps(int fps);
  void WritefpsGame(int fps);
  void WritefpsLobby(int fps);
  /// Average of the samples; 0 when none (or when negative).
  int fpsGameGet() const;
  int fpsLobbyGet() const;
  void fpsGameClear();
  void fpsLobbyClear();
};
