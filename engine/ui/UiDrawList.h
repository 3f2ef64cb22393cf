#pragma once
// What the interface looks like this frame, as backend-neutral draw commands.
//
// Coordinates are window pixels with the origin at the top-left and y down (what a 2D
// renderer expects). Commands come in draw order: paint them one after the other.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiTypes.h"

class Scene;
class Texture;

/// Where a command lies on the window. `corners` carry rotation and scale exactly;
/// `rect` and `rotation` describe the same quad as an unrotated rectangle turned about its
/// centre, for renderers that draw that way.
struct UiQuad {
  /// Top-left, top-right, bottom-right, bottom-left of the element's rectangle.
  Vector2 corners[4];
  /// Unrotated rectangle around the quad's centre (x, y is its top-left corner).
  Rect rect;
  /// Degrees, clockwise on the window.
  float rotation = 0;
  /// Paint only inside this rectangle (x, y top-left), when set.
  std::optional<Rect> clip;
};

/// A picture, or a plain quad when `sprite` is empty and `texture` null.
struct UiImageCommand {
  UiQuad quad;
  /// Resource path of the picture (no extension), e.g. "UI/image/gameui/daoju3".
  std::string sprite;
  /// Run-time pixels (a video frame); null for shipped pictures. Transient: do not store.
  const Texture* texture = nullptr;
  /// Part of the picture drawn, 0..1 with v = 0 at the picture's top.
  Rect uv{0, 0, 1, 1};
  Color color;
  /// Partial fill (Image's Filled type); a full quad when false.
  bool filled = false;
  Image::FillMethod fillMethod = Image::FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
};

/// A text block, already broken into lines and placed.
struct UiTextCommand {
  UiQuad quad;
  /// The styled runs as parsed (for renderers that lay out themselves).
  std::vector<RichRun> runs;
  /// Base font size in window pixels.
  float fontSize = 0;
  Color color;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Language code choosing the face ("ch", "zh", "ja", "ko" need CJK faces).
  std::string language;
  /// Placed pieces: x, y is the top-left of the piece's line in window pixels, widths,
  /// line heights and font sizes in window pixels, colours final. NOTE: pieces are placed
  /// upright inside `quad.rect`; the quad's rotation is not applied to them.
  std::vector<TextPiece> pieces;
};

using UiDrawCommand = std::variant<UiImageCommand, UiTextCommand>;

/// One vertex of filled-image geometry: window pixels and picture coordinates.
struct UiVertex {
  Vector2 position;
  Vector2 uv;
};

class UiDrawList {
 public:
  /// Lays out every active canvas of `scene` for the current Screen size and lists what to
  /// draw. Call once per rendered frame, after the frame's logic.
  static std::vector<UiDrawCommand> Build(Scene& scene);
  /// Triangles (a list, three vertices each) covering the shown part of an image, fill
  /// included. Empty when nothing shows (fill amount 0).
  static std::vector<UiVertex> Triangles(const UiImageCommand& image);
};
