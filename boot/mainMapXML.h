#pragma once
// One node of the lobby's level map (mainmaplist.xml).
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class mainMapXML {
 public:
  /// Place in the lobby list (four nodes to a row).
  std::int32_t id = 0;
  /// The level the node opens; 0 when the attribute is empty or missing.
  std::int32_t mapid = 0;
  std::int32_t nIsMax = 0;
  std::int32_t nIsActive = 0;
  /// Initial lock code.
  std::int32_t nLuckType = 0;
  /// Picture of a big node below "UI/image/mapicon/".
  std::string sIcon;
  /// World position the lobby moves the camera to for the preview.
  Vector3 vCamera{0, 0, 0};
  /// `mapid`s unlocked by passing this level.
  std::vector<std::int32_t> szPost;
  std::string sLeftDir, sRightDir, sUpDir, sDownDir, sOtherDir;
  std::string sMapName;
  std::string sElseDir;

  bool Init(const pugi::xml_node& node, std::string& error);
};
