/*
 * Turns the scene's collected graphics into image and text commands. Build keeps the order
 * UiElements::Collect returns, picks a command builder by the graphic's type and drops commands
 * that would paint nothing. The builders place their element through quadOf, which moves it from
 * y-up screen space to y-down window space.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiElements.h"

namespace {
Vector2 toWindow(Vector2 screen) {
  return {screen.x, float(Screen::height()) - screen.y};
}

Vector2 apply(const glm::mat4& m, Vector2 p) {
  const glm::vec4 s = m * glm::vec4(p, 0, 1);
  return toWindow({s.x, s.y});
}

float scaleOf(const glm::mat4& m) {
  // Length of the transformed x axis, so rotation does not change it; a differing y scale is not
  // reflected.
  return glm::length(Vector2(m[0][0], m[0][1]));
}

Rect toWindowRect(const Rect& screen) {
  // Flipping y makes the top edge the new origin: on a window 1080 high, y 100 with height 50
  // becomes 1080 - 150 = 930.
  return {screen.x, float(Screen::height()) - screen.yMax(), screen.width, screen.height};
}

UiQuad quadOf(const UiElement& e, const Rect& local) {
  UiQuad q;
  q.corners[0] = apply(e.toScreen, {local.xMin(), local.yMax()});
  q.corners[1] = apply(e.toScreen, local.max());
  q.corners[2] = apply(e.toScreen, {local.xMax(), local.yMin()});
  q.corners[3] = apply(e.toScreen, local.min());
  const Vector2 centre = (q.corners[0] + q.corners[2]) * 0.5f;
  const Vector2 size{glm::length(q.corners[1] - q.corners[0]),
                     glm::length(q.corners[3] - q.corners[0])};
  q.rect = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
  const Vector2 across = q.corners[1] - q.corners[0];
  // With y pointing down, a positive atan2 angle turns clockwise on the window.
  q.rotation = std::atan2(across.y, across.x) * mathf::kRad2Deg;
  if (e.clip) q.clip = toWindowRect(*e.clip);
  return q;
}

// The largest rectangle of the sprite's shape centred in `r`.
Rect fitAspect(const Rect& r, Vector2 spriteSize) {
  // Empty sizes return the rectangle unchanged, which also avoids dividing by zero below.
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float aspect = spriteSize.x / spriteSize.y;
  // Full width is tried first, then full height if that is too tall. In a 100x100 rectangle a
  // 200x100 sprite gives 100x50, while a 100x200 sprite would need height 200 and so becomes
  // 50x100.
  Vector2 size{r.width, r.width / aspect};
  if (size.y > r.height) size = {r.height * aspect, r.height};
  const Vector2 c = r.center();
  return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

UiImageCommand imageCommand(const UiElement& e, const Image& img) {
  const Rect local =
      img.preserveAspect && img.sprite ? fitAspect(e.local, img.sprite->size) : e.local;
  UiImageCommand c;
  c.quad = quadOf(e, local);
  if (img.sprite) c.sprite = img.sprite->name;
  c.color = img.drawColor();
  c.filled = img.type == Image::Type::Filled;
  c.fillMethod = img.fillMethod;
  c.fillAmount = mathf::clamp01(img.fillAmount);
  c.fillOrigin = img.fillOrigin;
  c.fillClockwise = img.fillClockwise;
  return c;
}

UiImageCommand rawImageCommand(const UiElement& e, const RawImage& raw) {
  UiImageCommand c;
  c.quad = quadOf(e, e.local);
  if (raw.texture)
    c.texture = raw.texture.get();
  else if (raw.sprite)
    c.sprite = raw.sprite->name;
  // RawImage's uv rect has v up; draw commands have v down.
  const Rect& uv = raw.uvRect;
  // The flipped start comes from the top edge: y 0 with height 0.25 gives v 0.75, the bottom
  // quarter of the picture.
  c.uv = {uv.x, 1 - uv.yMax(), uv.width, uv.height};
  c.color = raw.drawColor();
  return c;
}

UiTextCommand textCommand(const UiElement& e, const Text& text) {
  UiTextCommand c;
  c.quad = quadOf(e, e.local);
  const float scale = scaleOf(e.toScreen);
  c.runs = text.runs();
  c.fontSize = text.fontSize * scale;
  c.color = text.drawColor();
  c.alignment = text.alignment;
  c.language = text.effectiveLanguage();
  const Vector2 topLeft{c.quad.rect.x, c.quad.rect.y};
  // Each piece is taken by value because it is changed here: its offset from the block's top-left
  // and its sizes are scaled to window pixels, leaving the layout's own pieces untouched.
  for (TextPiece piece : text.layout().pieces) {
    piece.x = topLeft.x + piece.x * scale;
    piece.y = topLeft.y + piece.y * scale;
    piece.width *= scale;
    piece.lineHeight *= scale;
    piece.fontSize *= scale;
    c.pieces.push_back(std::move(piece));
  }
  return c;
}
}  // namespace

std::vector<UiDrawCommand> UiDrawList::Build(Scene& scene) {
  std::vector<UiDrawCommand> out;
  for (const UiElement& e : UiElements::Collect(scene)) {
    if (const auto* img = dynamic_cast<const Image*>(e.graphic)) {
      UiImageCommand c = imageCommand(e, *img);
      // A filled image at amount 0 covers no area, so it is dropped just like a fully transparent
      // one.
      if (c.color.a > 0 && !(c.filled && c.fillAmount <= 0)) out.emplace_back(std::move(c));
    } else if (const auto* raw = dynamic_cast<const RawImage*>(e.graphic)) {
      UiImageCommand c = rawImageCommand(e, *raw);
      if (c.color.a > 0) out.emplace_back(std::move(c));
    } else if (const auto* text = dynamic_cast<const Text*>(e.graphic)) {
      UiTextCommand c = textCommand(e, *text);
      if (c.color.a > 0 && !c.pieces.empty()) out.emplace_back(std::move(c));
    }
  }
  return out;
}
