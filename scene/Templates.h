#pragma once
// The templates the pools copy: cells by kind (1 to 23), balls by skin, trails by id and the
// effects by name. Each is built inactive under its holder.
#include <string_view>

class GameObject;

class Templates {
 public:
  static void BuildCells(GameObject* itemtypelist);
  static void BuildBalls(GameObject* BulletPrefabs);
  static void BuildTrails(GameObject* TuoWeiPrefabs);
  static void BuildEffects(GameObject* PerfabList);
  /// The effect names the game plays.
  static const std::string_view kEffectNames[];
  static const int kEffectCount;
  /// Ball skins and trails that have templates: ids 0 .. kSkinCount - 1.
  static constexpr int kSkinCount = 23;
};
