#pragma once
// A text label: font size, colour, rich tags, alignment, wrapping and best fit.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

class Text : public Behaviour<Text, Graphic> {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  std::string text;
  /// In canvas units.
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Parse <color=#rrggbb>, <size=n>, <b>, <i>.
  bool supportRichText = true;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
  float lineSpacing = 1;
  /// Shrinks the font from fontSize (at most resizeTextMaxSize) down to resizeTextMinSize
  /// until the text fits its rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  /// Language code choosing the face; empty uses Text::defaultLanguage().
  std::string language;

  /// Labels take no pointer hits unless told to: a label over the board must not block aiming,
  /// and a button's label lets the hit through to the button's image below.
  Text() { raycastTarget = false; }

  /// The styled runs of `text`.
  std::vector<RichRun> runs() const;
  /// The text laid out in its rectangle, in canvas units.
  TextLayoutResult layout() const;
  /// Width and height the text needs on one unwrapped block at its font size.
  float preferredWidth() const;
  float preferredHeight() const;
  /// The language the face is chosen for.
  const std::string& effectiveLanguage() const;

  /// Language for texts that name none (the game sets its chosen language).
  static const std::string& defaultLanguage();
  static void setDefaultLanguage(std::string lang);

 private:
  TextLayoutSettings settingsFor(Vector2 box, float size) const;
};
