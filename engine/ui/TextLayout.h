#pragma once
// Breaks styled runs into lines inside a box and places them by the alignment.
#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

/// A piece of one line in one style. Positions are from the box's top-left corner, y down,
/// in the layout's units; `y` is the top of the piece's line.
struct TextPiece {
  std::string text;
  float x = 0, y = 0;
  float width = 0;
  /// Height of the line the piece sits on.
  float lineHeight = 0;
  float fontSize = 0;
  Color color;
  bool bold = false;
  bool italic = false;
};

struct TextLayoutSettings {
  float fontSize = 14;
  Color color = Color::white();
  Vector2 box{100, 100};
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Break lines at the box's width (else lines only break at '\n').
  bool wrap = true;
  /// Drop lines that do not fit the box's height (else they spill over).
  bool truncate = true;
  /// Multiplies the distance between lines.
  float lineSpacing = 1;
  std::string lang;
};

struct TextLayoutResult {
  std::vector<TextPiece> pieces;
  /// Size of the laid-out block (widest line, all lines), before truncation.
  Vector2 size{0, 0};
  /// Whether every line fits the box's width and all lines its height.
  bool fits = true;
};

class TextLayout {
 public:
  static TextLayoutResult Lay(const std::vector<RichRun>& runs, const TextLayoutSettings& settings);
};
