/*
 * Builds the table of cell traits once, on first use, and looks kinds up in it. The small builders
 * layer on one another: brick and pickup start from cell, and shaped and withEffects refine the
 * result. Kinds that fit no builder are adjusted by hand in build before they enter the table.
 */
#include "gameplay/CellKind.h"

namespace {
using K = CellKind;
using T = CellTrigger;
using S = CellShape;

CellKindTraits cell(int kind, std::string_view name, S shape, std::string_view color) {
  CellKindTraits t;
  t.kind = kind;
  t.name = name;
  t.shape = shape;
  t.color = color;
  return t;
}

// Leaves cell's defaults for the rest, so a brick also stops balls and moves with the board.
CellKindTraits brick(int kind, std::string_view name, S shape, std::string_view color) {
  CellKindTraits t = cell(kind, name, shape, color);
  t.breakable = true;
  t.countsForWin = true;
  return t;
}

// A cell balls pass through: touched through its trigger, no brick, not breakable.
CellKindTraits pickup(int kind, std::string_view name, T trigger, S shape, std::string_view color) {
  CellKindTraits t = cell(kind, name, shape, color);
  t.stopsBalls = false;
  t.trigger = trigger;
  return t;
}

// Works on its own copy and returns it, so it can wrap the result of another builder.
CellKindTraits withEffects(CellKindTraits t, bool crush, bool color) {
  t.crushEffect = crush;
  t.colorEffect = color;
  return t;
}

CellKindTraits shaped(int kind, std::string_view shine) {
  CellKindTraits t = withEffects(brick(kind, "shaped brick", S::Cylinder, "ffffff"), true, true);
  // A string_view keeps no copy of the text, so the shine must outlive the table, as a literal
  // does.
  t.shine = shine;
  return t;
}

std::array<CellKindTraits, CellKind::Last> build() {
  CellKindTraits closed =
      withEffects(brick(K::SwitchClosed, "switch block, closed", S::Box, "5a5a6e"), true, true);
  // It still counts for the win: a closed switch holds the level open although bombs and beams
  // can't lower its number.
  closed.breakable = false;
  CellKindTraits anchor = withEffects(brick(K::Anchor, "anchor", S::Box, "8e8e93"), true, false);
  anchor.breakable = false;
  anchor.movesWithBoard = false;
  CellKindTraits iron = brick(K::IronWall, "iron wall", S::Box, "9aa0a6");
  iron.breakable = false;
  iron.countsForWin = false;
  iron.movesWithBoard = false;
  CellKindTraits chest = pickup(K::RewardChest, "reward chest", T::Chest, S::Box, "c89b3c");
  // Unlike the other pickups, the chest and the path entry can also be broken.
  chest.breakable = true;
  CellKindTraits path = pickup(K::PathEntry, "path entry", T::Path, S::Sphere, "30d158");
  path.breakable = true;
  // The order must follow the kind numbers, because Of finds an entry by position alone. A new
  // kind goes at the place its number gives, and CellKind::Last must grow with it.
  return {{
      withEffects(brick(K::Brick, "brick", S::Box, "ffffff"), true, true),
      shaped(2, "Shine_2"),
      shaped(3, "Shine_3"),
      shaped(4, "Shine_4"),
      shaped(5, "Shine_5"),
      pickup(K::ExtraBalls, "extra balls", T::AddBalls, S::Sphere, "ffffff"),
      pickup(K::ColumnProp, "column prop", T::Beam, S::Box, "ffd60a"),
      pickup(K::RowProp, "row prop", T::Beam, S::Box, "ffd60a"),
      pickup(K::CrossProp, "cross prop", T::Beam, S::Box, "ffd60a"),
      brick(K::RowClearer, "row clearer", S::Box, "ff3b30"),
      brick(K::ColumnClearer, "column clearer", S::Box, "ff3b30"),
      pickup(K::DirectionChanger, "direction changer", T::Turn, S::Sphere, "34c5c5"),
      withEffects(brick(K::SwitchOpen, "switch block, open", S::Box, "ffffff"), true, true),
      closed,
      anchor,
      brick(K::NineCellBomb, "nine-cell bomb", S::Box, "ff6b00"),
      iron,
      brick(K::Split10, "splitting cell 10", S::Box, "af52de"),
      withEffects(brick(K::Split20, "splitting cell 20", S::Box, "af52de"), true, false),
      withEffects(brick(K::Split30, "splitting cell 30", S::Box, "af52de"), true, false),
      brick(K::RainbowCore, "rainbow core", S::Box, "ff2d95"),
      chest,
      path,
  }};
}
}  // namespace

const std::array<CellKindTraits, CellKind::Last>& CellKinds::All() {
  static const std::array<CellKindTraits, CellKind::Last> table = build();
  return table;
}

const CellKindTraits& CellKinds::Of(int kind) {
  // Any other number counts as a plain brick, as it always has.
  static const CellKindTraits unknown = brick(0, "unknown", S::Box, "ffffff");
  // Kind 1 reads entry 0 and kind 23 entry 22; 0 or 24 gives the plain brick.
  return kind >= CellKind::First && kind <= CellKind::Last ? All()[kind - CellKind::First]
                                                           : unknown;
}
