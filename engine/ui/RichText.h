#pragma once
// Splits text with <color=#rrggbb>, <size=n>, <b> and <i> tags into styled runs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

/// A stretch of text with one style. Unset fields take the Text's own values.
struct RichRun {
  std::string text;
  std::optional<Color> color;
  std::optional<float> size;
  bool bold = false;
  bool italic = false;
  bool operator==(const RichRun&) const = default;
};

class RichText {
 public:
  /// Runs of `text` in order. A tag that is not understood, or a closing tag that does not
  /// match the open one, stays as literal text. Adjacent runs of one style are merged.
  static std::vector<RichRun> Parse(std::string_view text);
  /// The text as a single unstyled run (rich text off).
  static std::vector<RichRun> Plain(std::string_view text);
  /// "#rrggbb" or "#rrggbbaa" as a colour; nothing when malformed.
  static std::optional<Color> ParseHexColor(std::string_view hash);
};
