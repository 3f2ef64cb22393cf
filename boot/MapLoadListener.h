#pragma once
// Who is told when a level map asked for with gameRoot::LoadOneMapXml has been stored.
// The gameplay controller implements it and registers itself in gameRoot::mapLoadListener.

class MapLoadListener {
 public:
  virtual ~MapLoadListener() = default;
  /// Load kind 0: the lobby's preview of a level.
  virtual void OnCreatePreviewMap(int level) = 0;
  /// Load kind 1: starting a level; `beginGameType` is carried through unchanged.
  virtual void OnStartGuanKaGame(int level, int beginGameType) = 0;
  /// Load kind 4: the ball showcase board (level 1000).
  virtual void OnCreateButtleMap(int level) = 0;
};
