#pragma once
// One level's board, read from its file in xml/map/gk_map.
//
// The "map" attribute holds rows separated by "|"; a row is "key-cells", the cells separated by
// "#", each cell five comma-separated fields: row, column, kind, colour (hex), value.
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "util/OrderedDict.h"

/// The five text fields of a cell, as written in the level file.
using CellData = std::vector<std::string>;

class mapXML {
 public:
  /// Columns across and rows from the top row to the death line of a board.
  struct BoardSize {
    int columns;
    int rows;
  };
  static constexpr BoardSize kNormalBoard{11, 13};
  static constexpr BoardSize kRainbowBoard{23, 29};
  /// More balls than this per volley could overflow the counts that add balls.
  static constexpr std::int32_t kMaxButtleNum = 1000;

  /// The level number; equals the number in the file name.
  std::int32_t id = 0;
  /// Row key -> its cells in file order; keys enumerate in order of first appearance.
  OrderedDict<std::int32_t, std::vector<CellData>> mapDict;
  /// First row key shown at start; rows with smaller keys enter one per turn.
  std::int32_t nStartrow = 0;
  /// 1-based column of the first launch point.
  std::int32_t nDefineolumn = 0;
  /// Balls per volley at the start.
  std::int32_t nButtleNum = 0;
  /// What the reward chest gives: "propId,count"; empty when the level has none.
  std::string sBoxReward;
  /// Waypoints of the guided ball path.
  std::vector<Vector3> szButtlePathList;

  /// Reads one record; false with `error` set when the element is malformed. A malformed
  /// cell (not five fields, a field that should be a number and is not) is an error too.
  bool Init(const pugi::xml_node& node, std::string& error);
  /// "" when the level fits `board`: balls 1 to kMaxButtleNum, a launch column on the board, a
  /// start row of 0 or more, and every cell on the board where it enters; else the problem.
  std::string CheckBoard(BoardSize board) const;

  /// The file name of level n: at least four digits, zero-padded ("0007.xml", "12345.xml").
  static std::string FileName(int level);
};
