/*
 * Parses level maps and checks that they fit their board. The map text nests four separators: "|"
 * between rows, "-" between a row's key and its cells, "#" between cells and "," between fields.
 * Init checks only the form of the text, because the board size is not known from the row itself.
 * The caller runs CheckBoard after a successful Init, and that check relies on the cell fields
 * having been validated.
 */
#include "boot/mapXML.h"

#include <algorithm>
#include <cctype>

#include "boot/XmlRow.h"

namespace {
// Accepts one to eight digits. The lambda takes unsigned char because isxdigit is undefined for
// negative char values.
bool isHexColour(const std::string& text) {
  return !text.empty() && text.size() <= 8 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c); });
}

// Fields 0, 1, 2 and 4 must be integers and field 3 a hex colour. CheckBoard later parses fields 0
// and 1 again without testing the result, so loosening this check affects it.
std::string checkCell(const CellData& cell) {
  if (cell.size() != 5) return "has " + std::to_string(cell.size()) + " fields, not 5";
  std::int32_t unused = 0;
  for (int index : {0, 1, 2, 4})
    if (!XmlRow::parseInt(cell[index], unused))
      return "field " + std::to_string(index) + " is not an integer";
  if (!isHexColour(cell[3])) return "colour \"" + cell[3] + "\" is not hex";
  return {};
}

void readPath(XmlRow& row, std::vector<Vector3>& out) {
  // Kept in a named string because the pieces are views into it. "(1,0,2)|(3,0,4)" yields two
  // points once the brackets are stripped.
  const std::string value = row.text("buttlepath");
  for (std::string_view piece : XmlRow::split(value, '|')) {
    if (piece.empty()) continue;
    std::string bare;
    for (char c : piece)
      if (c != '(' && c != ')') bare += c;
    const auto xyz = XmlRow::split(bare, ',');
    Vector3 point{0, 0, 0};
    bool good = xyz.size() == 3;
    for (int i = 0; good && i < 3; ++i) good = XmlRow::parseFloat(xyz[i], point[i]);
    if (!good) return row.fail("buttlepath point \"" + std::string(piece) + "\" is not (x,y,z)");
    out.push_back(point);
  }
}

void readRow(XmlRow& row, std::string_view text, mapXML& map) {
  // Exactly two parts are required, so a minus sign anywhere in a row makes it fail: "5-1,-2"
  // splits into three. Keys and cell numbers are therefore never negative.
  const auto parts = XmlRow::split(text, '-');
  std::int32_t key = 0;
  if (parts.size() != 2 || !XmlRow::parseInt(parts[0], key))
    return row.fail("map row \"" + std::string(text) + "\" is not key-cells");
  // A key without cells, such as "4-", is valid and adds no entry to mapDict.
  if (parts[1].empty()) return;
  std::vector<CellData>& cells = map.mapDict[key];
  for (std::string_view cellText : XmlRow::split(parts[1], '#')) {
    if (cellText.empty()) continue;
    CellData cell;
    for (std::string_view field : XmlRow::split(cellText, ',')) cell.emplace_back(field);
    const std::string problem = checkCell(cell);
    if (!problem.empty()) return row.fail("map cell \"" + std::string(cellText) + "\" " + problem);
    cells.push_back(std::move(cell));
  }
}
}  // namespace

bool mapXML::Init(const pugi::xml_node& node, std::string& error) {
  XmlRow row(node);
  row.readInt("id", id);
  row.readInt("startrow", nStartrow);
  row.readInt("defineolumn", nDefineolumn);
  row.readInt("buttlenum", nButtleNum);
  if (row.ok() && row.has("buttlepath")) readPath(row, szButtlePathList);
  if (row.has("boxreward")) sBoxReward = row.text("boxreward");
  if (row.ok() && !row.has("map")) row.fail("attribute \"map\" is missing");
  const std::string map = row.text("map");
  for (std::string_view rowText : XmlRow::split(map, '|')) {
    // Stops at the first bad row, leaving the rest of the map unparsed.
    if (!row.ok()) break;
    if (!rowText.empty()) readRow(row, rowText, *this);
  }
  error = row.error();
  return row.ok();
}

std::string mapXML::CheckBoard(BoardSize board) const {
  const auto outside = [](std::int32_t value, std::int32_t low, std::int32_t high) {
    return value < low || value > high;
  };
  const auto range = [](std::int32_t low, std::int32_t high) {
    return " is outside " + std::to_string(low) + " to " + std::to_string(high);
  };
  if (outside(nButtleNum, 1, kMaxButtleNum))
    return "buttlenum " + std::to_string(nButtleNum) + range(1, kMaxButtleNum);
  if (outside(nDefineolumn, 1, board.columns))
    return "defineolumn " + std::to_string(nDefineolumn) + range(1, board.columns);
  // Keeps `top` below from being negative, as it is either this value or a key.
  if (nStartrow < 0) return "startrow " + std::to_string(nStartrow) + " is negative";
  for (const auto& [key, cells] : mapDict) {
    // Rows from the start row down are shown at the start; a row above it enters at the top.
    const std::int32_t top = key >= nStartrow ? nStartrow : key;
    for (const CellData& cell : cells) {
      std::int32_t row = 0, column = 0;
      XmlRow::parseInt(cell[0], row);
      XmlRow::parseInt(cell[1], column);
      const std::string name = "map cell \"" + cell[0] + "," + cell[1] + "," + cell[2] +
                               "\" of row " + std::to_string(key);
      if (outside(column, 1, board.columns))
        return name + ": column " + std::to_string(column) + range(1, board.columns);
      // Both are 0 or more (a field cannot hold a minus sign), so the difference cannot overflow.
      if (outside(row - top, 0, board.rows - 1))
        return name + ": it would stand " + std::to_string(row - top) +
               " rows below the top row, outside 0 to " + std::to_string(board.rows - 1);
    }
  }
  return {};
}

std::string mapXML::FileName(int level) {
  std::string name = std::to_string(level);
  // Pads to four digits: 7 becomes "0007", while 1234 stays as it is. The size test also stops the
  // unsigned subtraction from wrapping for five digits or more.
  if (name.size() <= 3) name.insert(0, 4 - name.size(), '0');
  return name + ".xml";
}
