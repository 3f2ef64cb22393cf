#pragma once
// The kinds of board cells (`m_nItemType`, as level files number them) and what each one is.
// Every rule that depends on a kind reads the table here; adding a kind is one entry plus its
// behaviour.
#include <array>
#include <string_view>

/// Cell kind numbers, by name.
struct CellKind {
  static constexpr int Brick = 1;
  /// Shaped bricks 2 to 5 (each with its own shine).
  static constexpr int ShapedFirst = 2;
  static constexpr int ShapedLast = 5;
  static constexpr int ExtraBalls = 6;
  static constexpr int ColumnProp = 7;
  static constexpr int RowProp = 8;
  static constexpr int CrossProp = 9;
  static constexpr int RowClearer = 10;
  static constexpr int ColumnClearer = 11;
  static constexpr int DirectionChanger = 12;
  static constexpr int SwitchOpen = 13;
  static constexpr int SwitchClosed = 14;
  static constexpr int Anchor = 15;
  static constexpr int NineCellBomb = 16;
  static constexpr int IronWall = 17;
  static constexpr int Split10 = 18;
  static constexpr int Split20 = 19;
  static constexpr int Split30 = 20;
  static constexpr int RainbowCore = 21;
  static constexpr int RewardChest = 22;
  static constexpr int PathEntry = 23;
  static constexpr int First = Brick;
  static constexpr int Last = PathEntry;
};

/// What a ball does when it passes through a cell that does not stop it.
enum class CellTrigger { None, AddBalls, Beam, Turn, Chest, Path };

/// The shape of a cell's template body.
enum class CellShape { Box, Cylinder, Sphere };

struct CellKindTraits {
  int kind = 0;
  std::string_view name;
  /// Loses its number to bombs, beams, poison and skills (a closed switch while closed, an
  /// anchor and an iron wall never).
  bool breakable = false;
  /// A brick: holds the win back while on the board and loses the level on the death line.
  bool countsForWin = false;
  /// Moves one row with the board's advance.
  bool movesWithBoard = true;
  /// Has a solid body balls bounce on; otherwise balls pass through and `trigger` acts.
  bool stopsBalls = true;
  CellTrigger trigger = CellTrigger::None;
  /// The template: body shape and colour (six hex digits).
  CellShape shape = CellShape::Box;
  std::string_view color = "ffffff";
  /// Breaks with the "Explosion" effect in its colour; takes a swapped colour on its glow.
  bool crushEffect = false;
  bool colorEffect = false;
  /// The effect a ball's strike plays on it.
  std::string_view shine = "Shine";
};

class CellKinds {
 public:
  /// The traits of `kind`; any number outside the table is a plain brick (kind 0 in the traits).
  static const CellKindTraits& Of(int kind);
  /// Every kind, First to Last.
  static const std::array<CellKindTraits, CellKind::Last>& All();
  static bool IsShapedBrick(int kind) {
    return kind >= CellKind::ShapedFirst && kind <= CellKind::ShapedLast;
  }
  static bool IsSplitting(int kind) {
    return kind >= CellKind::Split10 && kind <= CellKind::Split30;
  }
};
