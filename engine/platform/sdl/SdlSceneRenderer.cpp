/*
 * Turns the scene's meshes, texts, lines, trails and particles into coloured, textured triangles
 * in screen space, then paints them from far to near. Collecting comes first: it sets the view and
 * fills shared vertex, index and item arrays, an item being a run of indices with one texture and
 * one sort key. Painting then clears the target, sorts the items and merges those sharing a
 * texture into few geometry calls. Between the two steps the collected frame can be described for
 * comparison with another one. Shapes whose inputs stay the same are copied from the triangles
 * kept for them, and items that did not change since the previous frame are marked still.
 */
#include "engine/platform/sdl/SdlSceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/platform/FrameChange.h"
#include "engine/platform/sdl/CpuRaster.h"
#include "engine/platform/sdl/LitDisc.h"
#include "engine/platform/sdl/SdlColor.h"
#include "engine/platform/sdl/SdlTextures.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"

namespace {
// Appends the bytes of a plain value: field by field, so that no padding byte takes part.
template <class T>
void appendBytes(std::vector<unsigned char>& to, const T& value) {
  // The bytes are later compared as they stand, so two equal values with different bits (0.0 and
  // -0.0) count as a change; that costs a rebuild, not a wrong picture.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  to.insert(to.end(), bytes, bytes + sizeof value);
}
// Light scales only the base colour and the glow is added on top, so a glowing face stays bright
// in shadow: base 0.5 under light 0.38 with glow 0.2 gives 0.39. Alpha comes from the base colour
// alone, because the glow's alpha is a flag.
Color shade(Color c, float light, Color glow) {
  return {c.r * light + glow.r, c.g * light + glow.g, c.b * light + glow.b, c.a};
}

// Multiplies channel by channel, alpha included, so a white opaque tint leaves the colour as it
// was.
Color tint(Color c, Color t) {
  return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

// The fourth component of 1 makes the matrix's translation apply, which a direction must not have.
Vector3 point(const glm::mat4& m, float x, float y, float z) {
  return Vector3(m * glm::vec4(x, y, z, 1));
}

// Light from above and slightly behind the player, so tops are brightest and the sides facing
// the player a little darker.
const Vector3 kLight = glm::normalize(Vector3(0.35f, 1.0f, -0.55f));

// Ranges from 0.38 for faces turned away from the light to 1 for a face looking straight at it.
// The clamp keeps faces on the dark side equally dark; a face looking straight up gets about 0.90.
float lighting(Vector3 normal) {
  return 0.38f + 0.62f * std::max(0.0f, glm::dot(normal, kLight));
}
}  // namespace

SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer* renderer, SdlTextures& textures, SdlFonts& fonts)
    : m_renderer(renderer), m_textures(textures), m_fonts(fonts), m_still(renderer) {}

SdlSceneRenderer::~SdlSceneRenderer() = default;

// Perspective projection to pixels with y growing downwards; false, with the outputs untouched,
// when the point lies before the near plane. That test also keeps the division away from points
// behind the eye. With tanHalf 0.5, aspect 0.5 and width 540, a point at camera x 1 and z 4 gives
// 1 / (4 * 0.5 * 0.5) = 1, so it lands on the right edge, x = 540.
bool SdlSceneRenderer::View::project(Vector3 world, SDL_FPoint& out, float& depth) const {
  const Vector3 local = toCamera * (world - position);
  if (local.z < nearPlane) return false;
  out.x = (local.x / (local.z * tanHalf * aspect) + 1) * 0.5f * width;
  out.y = (1 - local.y / (local.z * tanHalf)) * 0.5f * height;
  depth = local.z;
  return true;
}

// Rebuilt for each collected frame with a camera, before any shape asks for its look, so an
// animator that is gone or has lost its look leaves no entry behind.
void SdlSceneRenderer::collectLooks() {
  m_lookOwners.clear();
  for (const Animator* animator : RenderRegistry<Animator>::all())
    if (animator->hasLook()) m_lookOwners[animator->gameObject()] = animator;
}

// Walks from the object up through its parents and takes the nearest look found; looks further up
// are not combined with it. The pivot is the position of the object owning the look, so children
// follow their animated parent around one common point.
SdlSceneRenderer::Look SdlSceneRenderer::lookFor(const GameObject* object) const {
  Look look;
  // With no animated looks in the scene, the walk up the parents is spared for each shape.
  if (m_lookOwners.empty()) return look;
  for (const GameObject* at = object; at; at = at->parentObject()) {
    auto it = m_lookOwners.find(at);
    if (it == m_lookOwners.end()) continue;
    look.look = it->second->evaluate();
    look.pivot = at->transform().position();
    look.active = true;
    break;
  }
  return look;
}

// Opens an item at the current end of the index array. The depth range starts inverted so that the
// first triangle's corners replace both ends. Items cannot nest: whatever is pushed until endItem
// belongs to this one.
void SdlSceneRenderer::beginItem() {
  m_itemStart = static_cast<int>(m_indices.size());
  m_itemMinDepth = 1e30f;
  m_itemMaxDepth = -1e30f;
}

// Closes the item opened by beginItem and gives it its sort key; a larger key is painted earlier.
// For depths from 4 to 5, a bias of 0.02 gives key 4.98 and a bias of -0.1 gives 3.9.
void SdlSceneRenderer::endItem(float keyBias, int order, SDL_Texture* texture) {
  const int count = static_cast<int>(m_indices.size()) - m_itemStart;
  // Nothing was pushed, because the faces were turned away or before the near plane. Without this
  // the item would carry the inverted depth range as its key.
  if (count <= 0) return;
  // Positive bias: keyed by the farthest point (solids); negative: by the nearest (effects).
  const float key = keyBias >= 0 ? m_itemMaxDepth - keyBias : m_itemMinDepth + keyBias;
  m_items.push_back({key, order, m_itemStart, count, texture});
}

// Colour and texture coordinates are filled in even for an unseen corner; the position then means
// nothing, so seen must be checked before the vertex is used.
SdlSceneRenderer::Projected SdlSceneRenderer::projectCorner(const Corner& corner) const {
  Projected p;
  p.seen = m_view.project(corner.world, p.vertex.position, p.depth);
  p.vertex.color = toSdl(corner.color);
  p.vertex.tex_coord = {corner.uv.x, corner.uv.y};
  return p;
}

// Triangles are not clipped: one corner before the near plane drops the whole triangle. Each
// triangle appends three vertices of its own and widens the open item's depth range, from which
// endItem takes the key.
void SdlSceneRenderer::pushTriangle(const Projected& a, const Projected& b, const Projected& c) {
  if (!a.seen || !b.seen || !c.seen) return;
  const int base = static_cast<int>(m_vertices.size());
  int k = 0;
  for (const Projected* p : {&a, &b, &c}) {
    m_vertices.push_back(p->vertex);
    m_indices.push_back(base + k++);
    m_itemMinDepth = std::min(m_itemMinDepth, p->depth);
    m_itemMaxDepth = std::max(m_itemMaxDepth, p->depth);
  }
}

void SdlSceneRenderer::addTriangle(const Corner& a, const Corner& b, const Corner& c) {
  pushTriangle(projectCorner(a), projectCorner(b), projectCorner(c));
}

// The corners go around the outline, since the quad is split along the diagonal from a to c; any
// other order would fold it.
void SdlSceneRenderer::addQuad(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
  // The two triangles share two corners: each is projected once.
  const Projected pa = projectCorner(a), pc = projectCorner(c);
  pushTriangle(pa, projectCorner(b), pc);
  pushTriangle(pa, pc, projectCorner(d));
}

// Builds a square facing the screen from a centre and half size in pixels. It does not touch the
// open item's depth range, so callers push their item themselves with a key of their own.
void SdlSceneRenderer::addScreenQuad(SDL_FPoint center, float half, Color color, float litRadius) {
  // Below this half size (pixels) the few pixels saved cost more than the extra triangles.
  constexpr float kSmallestCut = 6;
  const SDL_Color c = toSdl(color);
  const SDL_Vertex corners[4] = {{{center.x - half, center.y - half}, c, {0, 0}},
                                 {{center.x + half, center.y - half}, c, {1, 0}},
                                 {{center.x + half, center.y + half}, c, {1, 1}},
                                 {{center.x - half, center.y + half}, c, {0, 1}}};
  // A lit radius of 1 stands for the whole square, so small discs are not cut down to their lit
  // part.
  LitDisc::append(corners, half >= kSmallestCut ? litRadius : 1, 0, m_vertices, m_indices);
}

// Lays a quad between two edges, each given as its left and right end, with texture v running from
// v.x at the start edge to v.y at the end edge and colours blended along the way. When tiled, it
// becomes one quad per texture repeat.
void SdlSceneRenderer::addStrip(const Vector3 start[2], const Vector3 end[2], Vector2 v,
                                Color startColor, Color endColor, bool tiled) {
  // Textures clamp at their edges, so a repeating texture is cut at every whole repeat.
  float cuts[66];
  int n = 0;
  // The array holds the first cut, at most 63 whole repeats and the last cut, 65 in all, which
  // fits in its 66 places.
  cuts[n++] = v.x;
  if (tiled) {
    // Cuts fall on the whole numbers strictly between the two ends, going down when v.y is below
    // v.x, so that a texture running backwards is cut too. From 0.25 to 2.25 the cuts are 0.25, 1,
    // 2 and 2.25.
    const float lo = std::min(v.x, v.y), hi = std::max(v.x, v.y);
    const float step = v.y >= v.x ? 1.0f : -1.0f;
    for (float k = step > 0 ? std::floor(lo) + 1 : std::ceil(hi) - 1;
         n < 64 && (step > 0 ? k < hi : k > lo); k += step)
      cuts[n++] = k;
  }
  cuts[n++] = v.y;
  const float span = v.y - v.x;
  for (int i = 0; i + 1 < n; ++i) {
    // Turns each cut back into a fraction of the strip's length. A span of zero, a texture
    // stretched from a single row, would divide by zero, so the one piece then covers the whole
    // strip.
    const float t0 = span != 0 ? (cuts[i] - v.x) / span : 0,
                t1 = span != 0 ? (cuts[i + 1] - v.x) / span : 1;
    // The middle of the piece tells which repeat it lies in, as its ends sit on the borders
    // between two. Taking that number off brings v back into 0..1: the piece from 1 to 2 has its
    // middle at 1.5, cell 1, and so runs from 0 to 1.
    const float cell = tiled ? std::floor((cuts[i] + cuts[i + 1]) * 0.5f) : 0;
    const float v0 = cuts[i] - cell, v1 = cuts[i + 1] - cell;
    const Color c0 = {startColor.r + (endColor.r - startColor.r) * t0,
                      startColor.g + (endColor.g - startColor.g) * t0,
                      startColor.b + (endColor.b - startColor.b) * t0,
                      startColor.a + (endColor.a - startColor.a) * t0};
    const Color c1 = {startColor.r + (endColor.r - startColor.r) * t1,
                      startColor.g + (endColor.g - startColor.g) * t1,
                      startColor.b + (endColor.b - startColor.b) * t1,
                      startColor.a + (endColor.a - startColor.a) * t1};
    const Vector3 a0 = start[0] + (end[0] - start[0]) * t0,
                  a1 = start[1] + (end[1] - start[1]) * t0;
    const Vector3 b0 = start[0] + (end[0] - start[0]) * t1,
                  b1 = start[1] + (end[1] - start[1]) * t1;
    addQuad({a0, {0, v0}, c0}, {a1, {1, v0}, c0}, {b1, {1, v1}, c1}, {b0, {0, v1}, c1});
  }
}

// Null means untextured, which callers use to choose plain faces and to leave strips uncut. The
// two names with a builtin prefix pick generated pictures; other names are looked up as sprites.
SDL_Texture* SdlSceneRenderer::textureOf(const Material& material) {
  if (material.texture.empty()) return nullptr;
  if (material.texture == "builtin:stripes")
    return m_textures.builtin(SdlTextures::Builtin::Stripes);
  if (material.texture == "builtin:glow")
    return m_textures.builtin(SdlTextures::Builtin::SoftDotAdditive);
  return m_textures.sprite(material.texture);
}

// Gathers what an animator and the material together make of a shape, before any geometry exists.
// For a hidden shape it returns early with matrix and colours unset, so callers must check
// look.visible first.
SdlSceneRenderer::ShapeLook SdlSceneRenderer::shapeLookOf(const MeshRenderer& mesh) const {
  ShapeLook shape;
  shape.look = lookFor(mesh.gameObject());
  const Look& look = shape.look;
  if (!look.look.visible) return shape;
  shape.matrix = mesh.transform().localToWorldMatrix();
  Color color = tint(mesh.material.color, look.look.tint);
  // A glow alpha above zero says the material glows by itself. A base channel of 0.8 then drops to
  // 0.2; with an emission of 0.5 and a look glow of 0.5, the final glow is 0.5 + 0.2 * 0.5 = 0.6.
  Color glow = tint(mesh.material.emission(), look.look.tint);
  // A glowing surface shows its glow; the base colour only adds a little shading.
  if (glow.a > 0) color = {color.r * 0.25f, color.g * 0.25f, color.b * 0.25f, color.a};
  // Alpha stays the "glows by itself" flag.
  shape.glow = {glow.r + color.r * look.look.glow, glow.g + color.g * look.look.glow,
                glow.b + color.b * look.look.glow, glow.a};
  shape.color = color;
  return shape;
}

void SdlSceneRenderer::drawMesh(const MeshRenderer& mesh) {
  drawShape(mesh, shapeLookOf(mesh));
}

// Drops the kept triangles when the camera, the target's size or the halo's texture has changed,
// since they are stored already projected. It must run before the first drawKeptShape of a frame;
// without it, a shape that stands still would stay where the old view had put it.
void SdlSceneRenderer::keepShapesUnderSameView() {
  // What every shape's triangles are made from besides the shape itself.
  std::vector<unsigned char>& inputs = m_shapeInputs;
  inputs.clear();
  appendBytes(inputs, m_textures.builtin(SdlTextures::Builtin::SoftDotAdditive));
  appendBytes(inputs, m_textures.litRadius(SdlTextures::Builtin::SoftDotAdditive));
  appendBytes(inputs, m_view.position);
  appendBytes(inputs, m_view.toCamera);
  appendBytes(inputs, m_view.right);
  appendBytes(inputs, m_view.tanHalf);
  appendBytes(inputs, m_view.aspect);
  appendBytes(inputs, m_view.width);
  appendBytes(inputs, m_view.height);
  appendBytes(inputs, m_view.nearPlane);
  if (inputs == m_keptViewInputs) return;
  // Swapping hands the old buffer back as scratch space, so comparing views needs no new
  // allocation once both have grown.
  m_keptViewInputs.swap(inputs);
  // A null source matches no mesh, so each slot is rebuilt at its next use while its vectors keep
  // their memory.
  for (KeptShape& kept : m_kept) kept.source = nullptr;
}

// Adds a shape's triangles, copied from its slot when nothing they depend on has changed and built
// anew otherwise. Slots go by the order of drawing: when a mesh leaves the registry, later ones
// move to other slots, fail the source test and are rebuilt once. Any new material or mesh
// property that affects the geometry must be added to the inputs below.
void SdlSceneRenderer::drawKeptShape(const MeshRenderer& mesh, size_t at) {
  const ShapeLook shape = shapeLookOf(mesh);
  // Field by field, so that no padding byte takes part.
  std::vector<unsigned char>& inputs = m_shapeInputs;
  inputs.clear();
  const auto add = [&inputs](const auto& value) { appendBytes(inputs, value); };
  const AnimatorLook& look = shape.look.look;
  add(look.visible);
  // A hidden shape draws nothing whatever its other values are, and those were not filled in, so
  // visibility alone is compared.
  if (look.visible) {
    add(shape.matrix);
    add(look.scale);
    add(look.offset);
    add(look.tint);
    add(look.glow);
    add(shape.look.pivot);
    add(shape.look.active);
    add(shape.color);
    add(shape.glow);
    add(mesh.mesh);
    add(mesh.sortingOrder);
    add(mesh.material.mainTextureOffset);
    add(mesh.material.mainTextureScale);
    add(textureOf(mesh.material));
  }
  if (m_kept.size() <= at) m_kept.resize(at + 1);
  KeptShape& kept = m_kept[at];
  const size_t first = m_items.size();
  // The address alone is not enough, as the mesh may have moved or changed colour; the inputs
  // alone do not tell which mesh a slot was built for.
  if (kept.source == &mesh && kept.inputs == inputs) {
    const int vertexBase = static_cast<int>(m_vertices.size());
    const int indexBase = static_cast<int>(m_indices.size());
    m_vertices.insert(m_vertices.end(), kept.vertices.begin(), kept.vertices.end());
    // Kept indices count from the shape's own first vertex, and kept items from its own first
    // index, because the shape lands elsewhere in the shared arrays each frame. Kept index 3
    // becomes 43 when 40 vertices are already there.
    for (const int index : kept.indices) m_indices.push_back(vertexBase + index);
    for (Item item : kept.items) {
      item.firstIndex += indexBase;
      m_items.push_back(item);
    }
  } else {
    const size_t vertexBase = m_vertices.size(), indexBase = m_indices.size();
    drawShape(mesh, shape);
    kept.source = &mesh;
    kept.inputs.swap(inputs);
    kept.vertices.assign(m_vertices.begin() + static_cast<long>(vertexBase), m_vertices.end());
    kept.indices.clear();
    for (size_t i = indexBase; i < m_indices.size(); ++i)
      kept.indices.push_back(m_indices[i] - static_cast<int>(vertexBase));
    // The items are copied before they can be marked still below, so the mark is decided anew each
    // frame instead of coming back with the copy.
    kept.items.assign(m_items.begin() + static_cast<long>(first), m_items.end());
    for (Item& item : kept.items) item.firstIndex -= static_cast<int>(indexBase);
    // The hash covers corners and textures but not positions in the arrays, so it stays valid for
    // later copies and need not be worked out again.
    kept.hash = hashOf(first);
  }
  if (m_reuseStill) markStillUnlessChanged(&mesh, first, kept.hash);
}

// Picks the builder for the mesh's kind; a hidden shape leaves the arrays as they were. Quads get
// no directional light, only their colour with the glow added.
void SdlSceneRenderer::drawShape(const MeshRenderer& mesh, const ShapeLook& shape) {
  const Look& look = shape.look;
  if (!look.look.visible) return;
  const glm::mat4& m = shape.matrix;
  const Color color = shape.color, glow = shape.glow;
  switch (mesh.mesh) {
    case MeshRenderer::Mesh::Box:
      drawBox(mesh, m, look, color, glow);
      break;
    case MeshRenderer::Mesh::Sphere:
      drawSphere(mesh, m, look, color, glow);
      break;
    case MeshRenderer::Mesh::Quad:
      drawQuad(mesh, m, look, shade(color, 1, glow));
      break;
    case MeshRenderer::Mesh::Cylinder:
      drawCylinder(m, look, color, glow);
      break;
  }
}

void SdlSceneRenderer::drawBox(const MeshRenderer& mesh, const glm::mat4& m, const Look& look,
                               Color color, Color glow) {
  Vector3 c[8];
  // The bits of the index choose the side on each axis: bit 0 for x, bit 1 for y, bit 2 for z.
  // Corner 6 is thus (-0.5, 0.5, 0.5), and corners 2, 6, 7 and 3 form the top.
  for (int i = 0; i < 8; ++i)
    c[i] = look.apply(
        point(m, (i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f));
  // Faces as corner indices, counter-clockwise seen from outside: a, b, c, d with u along a->d
  // and v along a->b.
  static const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1},
                                  {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  SDL_Texture* texture = textureOf(mesh.material);
  int texturedFace = -1;
  // A unit normal's y is at least -1, so the first face with an area beats this start value.
  float best = -2;
  Vector3 normals[6];
  for (int f = 0; f < 6; ++f) {
    const Vector3 &a = c[faces[f][0]], &b = c[faces[f][1]], &d = c[faces[f][3]];
    // With the face's corner order, this product points out of the box. A box flattened to no
    // thickness has faces without area, whose normal becomes zero so that they are skipped below
    // rather than divided by zero.
    const Vector3 n = glm::cross(b - a, d - a);
    const float len = glm::length(n);
    normals[f] = len > 1e-9f ? n / len : Vector3(0);
    // The texture goes on the face turned up to the sky (the board's view).
    if (len > 1e-9f && normals[f].y > best) {
      best = normals[f].y;
      texturedFace = f;
    }
  }
  beginItem();
  for (int f = 0; f < 6; ++f) {
    const Vector3 &a = c[faces[f][0]], &b = c[faces[f][1]], &cc = c[faces[f][2]],
                  &d = c[faces[f][3]];
    // Faces turned away from the eye are left out. As a box is convex, the remaining ones do not
    // cover each other and can share an item in any order.
    if (normals[f] == Vector3(0) || glm::dot(normals[f], m_view.position - a) <= 0) continue;
    const Color lit = shade(color, lighting(normals[f]), glow);
    if (!texture || f != texturedFace) {
      addQuad({a, {}, lit}, {b, {}, lit}, {cc, {}, lit}, {d, {}, lit});
      continue;
    }
    // The textured face goes in an item of its own, tiled along v, with the image's top at b.
    endItem(0, mesh.sortingOrder, nullptr);
    // An item carries a single texture, so the plain faces gathered so far were closed off first
    // and the remaining ones open another item after this face.
    beginItem();
    const Vector3 top[2] = {b, cc}, bottom[2] = {a, d};
    const float v0 = mesh.material.mainTextureOffset.y;
    addStrip(top, bottom, {v0, v0 + mesh.material.mainTextureScale.y}, lit, lit, true);
    // The small bias makes the face sort just nearer than its farthest corner, so it is painted
    // after plain faces of the box that share that corner.
    endItem(0.02f, mesh.sortingOrder, texture);
    beginItem();
  }
  // An opaque untextured block hides the middle of its own halo when it is painted later.
  const bool covers = !texture && toSdl(color).a == 255;
  // Read before the halo is drawn, as the halo's fallback path opens an item of its own and
  // overwrites the depth range.
  const float bodyKey = m_itemMaxDepth;
  endItem(0, mesh.sortingOrder, nullptr);
  if (glow.a > 0) drawHalo(m, look, glow, covers ? c : nullptr, bodyKey);
}

void SdlSceneRenderer::drawHalo(const glm::mat4& m, const Look& look, Color glow,
                                const Vector3* block, float blockKey) {
  // A soft bloom on the board under a glowing block: the neon look, brighter in a flash.
  constexpr float kSpan = 1.2f;
  // The halo lies in the plane of the block's bottom face. It reaches 1.2 block sizes from the
  // centre each way, 2.4 across, and follows the animated look because each point goes through it.
  const Vector3 centre = look.apply(point(m, 0, -0.5f, 0));
  const Vector3 ex = look.apply(point(m, kSpan, -0.5f, 0)) - centre;
  const Vector3 ez = look.apply(point(m, 0, -0.5f, kSpan)) - centre;
  const Color c{glow.r, glow.g, glow.b, 0.8f};
  SDL_Texture* texture = m_textures.builtin(SdlTextures::Builtin::SoftDotAdditive);
  const Corner quad[4] = {{centre - ex - ez, {0, 1}, c},
                          {centre - ex + ez, {0, 0}, c},
                          {centre + ex + ez, {1, 0}, c},
                          {centre + ex - ez, {1, 1}, c}};
  SDL_Vertex corners[4];
  float key = -1e30f;
  // Projects the corners directly because the disc is cut in screen space. If one corner is before
  // the near plane there is no full outline to cut, so the halo falls back to plain triangles, of
  // which the unseen ones are dropped.
  for (int k = 0; k < 4; ++k) {
    float depth = 0;
    if (!m_view.project(quad[k].world, corners[k].position, depth)) {
      beginItem();
      addQuad(quad[0], quad[1], quad[2], quad[3]);
      endItem(0, -2, texture);
      return;
    }
    // The farthest corner gives the key, as for solids; order -2 puts the halo before a
    // lower-priority tie such as its block's order 0.
    key = std::max(key, depth);
    corners[k].color = toSdl(c);
    corners[k].tex_coord = {quad[k].uv.x, quad[k].uv.y};
  }
  // The block's bottom face spans this much of the halo, seen from above; the hole keeps a
  // little inside it.
  const float hole = block && blockKey < key ? holeUnder(corners, block) : 0;
  // A hole is cut only if the block has the smaller key and is painted over it; otherwise the gap
  // would show.
  const int start = static_cast<int>(m_indices.size());
  LitDisc::append(corners, m_textures.litRadius(SdlTextures::Builtin::SoftDotAdditive), hole,
                  m_vertices, m_indices);
  m_items.push_back({key, -2, start, static_cast<int>(m_indices.size()) - start, texture});
}

// Finds how large a square can be left out of the halo's middle without the gap showing beside the
// block. The result is half the square's side in texture units; 0 means no hole.
float SdlSceneRenderer::holeUnder(const SDL_Vertex corners[4], const Vector3* block) const {
  // The block's bottom face spans its width of the halo's 2.4 (texture units: half a side).
  constexpr float kFace = 0.5f / 2.4f;
  // The halo is placed on screen corner to corner, the block in true perspective: the hole
  // keeps this far (pixels) inside the block's outline.
  constexpr float kMargin = 1;
  // These are the box corners with y at -0.5, listed around the outline as drawBox numbers them.
  static const int bottom[4] = {0, 1, 5, 4};
  SDL_FPoint face[4];
  for (int k = 0; k < 4; ++k) {
    float depth = 0;
    if (!m_view.project(block[bottom[k]], face[k], depth)) return 0;
  }
  float area = 0;
  for (int k = 0; k < 4; ++k)
    area += face[k].x * face[(k + 1) % 4].y - face[(k + 1) % 4].x * face[k].y;
  // The sign of the area tells which way round the face appears on screen; multiplying by it makes
  // the inner side positive for both windings.
  const float side = area >= 0 ? 1.0f : -1.0f;
  const auto inside = [&](SDL_FPoint h) {
    for (int k = 0; k < 4; ++k) {
      const SDL_FPoint &p = face[k], &q = face[(k + 1) % 4];
      const float length = std::hypot(q.x - p.x, q.y - p.y);
      // The cross product is the distance from the edge times the edge's length, so comparing it
      // with kMargin * length needs no division. For an edge from (0, 0) to (10, 0) and the point
      // (5, 3) it is 30 against 10: three pixels inside. An edge without length has no inner side
      // and rules the hole out.
      if (length <= 0 ||
          side * ((q.x - p.x) * (h.y - p.y) - (q.y - p.y) * (h.x - p.x)) < kMargin * length)
        return false;
    }
    return true;
  };
  // Tries the largest hole first: half sides of about 0.188, 0.167 and 0.146. The first one spans
  // 0.3125 to 0.6875 of the texture. Its four corners are enough to test, as the face's outline is
  // convex.
  for (const float hole : {kFace * 0.9f, kFace * 0.8f, kFace * 0.7f}) {
    bool fits = true;
    for (const float u : {0.5f - hole, 0.5f + hole})
      for (const float v : {0.5f - hole, 0.5f + hole})
        fits = fits && inside(LitDisc::toScreen(corners, u, v));
    if (fits) return hole;
  }
  return 0;
}

// A sphere is a picture facing the screen, not a mesh: up to three layers around one projected
// centre, for glow, shaded ball and pattern. With its centre before the near plane it is left out
// whole.
void SdlSceneRenderer::drawSphere(const MeshRenderer& mesh, const glm::mat4& m, const Look& look,
                                  Color color, Color glow) {
  const Vector3 center = look.apply(point(m, 0, 0, 0));
  // The matrix holds no animated scale, so the look's scale is multiplied in here. The largest
  // axis sets the radius, which means an unevenly scaled sphere is still drawn round.
  const Vector3 scale =
      mesh.transform().lossyScale() * (look.active ? look.look.scale : Vector3(1));
  const float radius =
      0.5f * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  SDL_FPoint at;
  float depth = 0;
  if (!m_view.project(center, at, depth)) return;
  const float half = radius * m_view.pixelsPerUnit(depth);
  // Keyed by its farthest point, like other solids. The layers share that depth, so steps of 0.001
  // keep glow, ball and pattern in this order when sorted.
  const float key = depth + radius;
  const float glowLevel = std::max({glow.r, glow.g, glow.b});
  if (glowLevel > 0.01f) {
    const int start = static_cast<int>(m_indices.size());
    addScreenQuad(at, half * 2.2f, {glow.r, glow.g, glow.b, std::min(1.0f, glowLevel)},
                  m_textures.litRadius(SdlTextures::Builtin::SoftDotAdditive));
    m_items.push_back({key, mesh.sortingOrder, start, static_cast<int>(m_indices.size()) - start,
                       m_textures.builtin(SdlTextures::Builtin::SoftDotAdditive)});
  }
  SDL_Texture* pattern = textureOf(mesh.material);
  int start = static_cast<int>(m_indices.size());
  addScreenQuad(at, half, shade(color, 1, glow),
                m_textures.litRadius(SdlTextures::Builtin::ShadedBall));
  m_items.push_back({key - 0.001f, mesh.sortingOrder, start,
                     static_cast<int>(m_indices.size()) - start,
                     m_textures.builtin(SdlTextures::Builtin::ShadedBall)});
  if (pattern) {
    start = static_cast<int>(m_indices.size());
    // A pattern may fill its square.
    addScreenQuad(at, half * 0.8f, {1, 1, 1, color.a}, 1);
    // The fixed count of six indices relies on a lit radius of 1 giving two plain triangles; pass
    // another radius and the count must be measured as for the layers above.
    m_items.push_back({key - 0.002f, mesh.sortingOrder, start, 6, pattern});
  }
}

// Draws a flat rectangle in its local xz plane. It is seen from both sides, as no face is left out
// by its direction.
void SdlSceneRenderer::drawQuad(const MeshRenderer& mesh, const glm::mat4& m, const Look& look,
                                Color color) {
  SDL_Texture* texture = textureOf(mesh.material);
  // From the far (+z) edge, where the image's top lies, to the near one.
  const Vector3 start[2] = {look.apply(point(m, -0.5f, 0, 0.5f)),
                            look.apply(point(m, 0.5f, 0, 0.5f))};
  const Vector3 end[2] = {look.apply(point(m, -0.5f, 0, -0.5f)),
                          look.apply(point(m, 0.5f, 0, -0.5f))};
  const float v0 = mesh.material.mainTextureOffset.y;
  beginItem();
  addStrip(start, end, {v0, v0 + mesh.material.mainTextureScale.y}, color, color,
           texture != nullptr);
  endItem(0, mesh.sortingOrder, texture);
}

void SdlSceneRenderer::drawCylinder(const glm::mat4& m, const Look& look, Color color, Color glow) {
  constexpr int kSegments = 20;
  beginItem();
  Vector3 top[kSegments], bottom[kSegments];
  for (int i = 0; i < kSegments; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSegments;
    top[i] = look.apply(point(m, 0.5f * std::cos(a), 0.5f, 0.5f * std::sin(a)));
    bottom[i] = look.apply(point(m, 0.5f * std::cos(a), -0.5f, 0.5f * std::sin(a)));
  }
  // The tiny offset keeps the axis from being normalised from a zero vector when the cylinder is
  // flattened to no height.
  const Vector3 axis = glm::normalize(top[0] - bottom[0] + Vector3(1e-6f, 0, 0));
  const Vector3 centre = look.apply(point(m, 0, 0, 0));
  for (int i = 0; i < kSegments; ++i) {
    const int j = (i + 1) % kSegments;
    // The middle of the segment's top edge, seen from the centre and freed of its part along the
    // axis, points straight out of the side.
    const Vector3 normal =
        glm::normalize((top[i] + top[j]) * 0.5f -
                       axis * glm::dot((top[i] + top[j]) * 0.5f - centre, axis) - centre);
    if (glm::dot(normal, m_view.position - top[i]) <= 0) continue;
    const Color lit = shade(color, lighting(normal), glow);
    addQuad({bottom[i], {}, lit}, {top[i], {}, lit}, {top[j], {}, lit}, {bottom[j], {}, lit});
  }
  const Vector3 capCentre = look.apply(point(m, 0, 0.5f, 0));
  // The cap is a fan of triangles around its centre, added only when the eye is above its plane.
  if (glm::dot(axis, m_view.position - capCentre) > 0) {
    const Color lit = shade(color, lighting(axis), glow);
    for (int i = 0; i < kSegments; ++i)
      addTriangle({capCentre, {}, lit}, {top[(i + 1) % kSegments], {}, lit}, {top[i], {}, lit});
  }
  endItem(0, 0, nullptr);
}

// The box starts inside out, so the first corner sets all four sides. The result is in screen
// pixels.
SdlSceneRenderer::Bounds SdlSceneRenderer::boundsOf(const Item& item) const {
  Bounds b{1e30f, 1e30f, -1e30f, -1e30f};
  for (int k = 0; k < item.indexCount; ++k) {
    const SDL_FPoint& p =
        m_vertices[static_cast<size_t>(m_indices[static_cast<size_t>(item.firstIndex + k)])]
            .position;
    b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
  }
  return b;
}

// Draws the first pending item together with later ones of the same texture that can safely move
// forward. Given A and C with one texture and B between them with another, C joins A if it does
// not touch B; if it does, it waits for a later batch. The first item meets no blockers and joins,
// so each call shortens the list.
void SdlSceneRenderer::gatherBatch() {
  // Bounds of the items left behind that a later item would otherwise jump over; past this
  // many the batch stops looking ahead, so a frame stays linear in its items.
  constexpr size_t kMaxBlockers = 24;
  SDL_Texture* texture = m_items[static_cast<size_t>(m_pending.front())].texture;
  m_batch.clear();
  m_blockers.clear();
  m_stillPending.clear();
  size_t at = 0;
  for (; at < m_pending.size() && m_blockers.size() < kMaxBlockers; ++at) {
    const int index = m_pending[at];
    const Item& item = m_items[static_cast<size_t>(index)];
    const Bounds& bounds = m_bounds[static_cast<size_t>(index)];
    // Drawing an item before others it does not touch leaves every pixel as it was.
    const bool joins = item.texture == texture &&
                       std::none_of(m_blockers.begin(), m_blockers.end(),
                                    [&](const Bounds& b) { return b.overlaps(bounds); });
    if (!joins) {
      m_blockers.push_back(bounds);
      m_stillPending.push_back(index);
      continue;
    }
    forEachCornerRun(item, [this](const SDL_Vertex* corners, int count) {
      m_batch.insert(m_batch.end(), corners, corners + count);
    });
  }
  // Items beyond the point where the search stopped follow those left behind, which keeps the
  // pending list in its painting order.
  m_stillPending.insert(m_stillPending.end(), m_pending.begin() + static_cast<long>(at),
                        m_pending.end());
  m_pending.swap(m_stillPending);
  // Half the cross product of two sides is a triangle's area; adding these up counts overlapping
  // pixels more than once.
  for (size_t k = 0; k + 2 < m_batch.size(); k += 3) {
    const SDL_FPoint &a = m_batch[k].position, &b = m_batch[k + 1].position,
                     &c = m_batch[k + 2].position;
    m_lastFilledPixels += 0.5 * std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  }
  drawGeometry(texture, m_batch.data(), static_cast<int>(m_batch.size()));
  ++m_lastDrawCalls;
}

void SdlSceneRenderer::drawPending() {
  while (!m_pending.empty()) gatherBatch();
}

// Sorts far to near and paints. Equal keys go by sorting order, and the stable sort leaves full
// ties as collected, so they do not swap between frames and flicker.
void SdlSceneRenderer::flush() {
  std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
    if (a.key != b.key) return a.key > b.key;
    return a.order < b.order;
  });
  // Bounds are matched to items by index, so they must be worked out after the sort.
  m_bounds.clear();
  for (const Item& item : m_items) m_bounds.push_back(boundsOf(item));
  // Tried only when both this draw and the setting allow it; if it reports false, the items are
  // all drawn the usual way below.
  m_lastReusedStill = m_reuseStill && m_reusesStill && flushOverStill();
  if (m_lastReusedStill) return;
  m_pending.clear();
  for (size_t i = 0; i < m_items.size(); ++i) m_pending.push_back(static_cast<int>(i));
  // NOTE: SDL scans every vertex handed to a geometry call, so each batch gets its own compact
  // vertex list rather than indices into the frame's whole array.
  drawPending();
}

void SdlSceneRenderer::markStillUnlessChanged(const void* source, size_t first) {
  markStillUnlessChanged(source, first, hashOf(first));
}

// Sums up how the items from first to the end look on screen. Corners are read through their
// indices, so the same picture gives the same hash wherever it lies in the arrays.
std::uint64_t SdlSceneRenderer::hashOf(size_t first) const {
  // FNV-1a over the items' corners and textures, four bytes at a time.
  std::uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    // Copying each word out avoids reading through a misaligned pointer. Fewer than four bytes
    // left at the end would be ignored, so pass sizes divisible by four.
    for (size_t k = 0; k + 4 <= bytes; k += 4) {
      std::uint32_t word;
      std::memcpy(&word, p + k, 4);
      hash = (hash ^ word) * 1099511628211ull;
    }
  };
  for (size_t i = first; i < m_items.size(); ++i) {
    const Item& item = m_items[i];
    mix(&item.texture, sizeof item.texture);
    forEachCornerRun(item, [&mix](const SDL_Vertex* corners, int count) {
      mix(corners, static_cast<size_t>(count) * sizeof(SDL_Vertex));
    });
  }
  return hash;
}

// Compares the items from first on with what the same slot held last time and marks them still if
// source and hash agree. A new object is therefore not still in its first frame, but is in the
// second if nothing changed. Calls must come in the same order each frame for slots to match.
void SdlSceneRenderer::markStillUnlessChanged(const void* source, size_t first,
                                              std::uint64_t hash) {
  if (m_seen.size() <= m_seenAt) m_seen.resize(m_seenAt + 1);
  Seen& seen = m_seen[m_seenAt++];
  const bool unchanged = seen.source == source && seen.hash == hash;
  // Stored before the early return, so the next comparison is with this frame even when it
  // differed.
  seen = {source, hash};
  if (!unchanged) return;
  for (size_t i = first; i < m_items.size(); ++i) m_items[i].still = true;
}

void SdlSceneRenderer::draw(const Camera* camera, int width, int height, bool reuseStill) {
  collect(camera, width, height, reuseStill);
  paint();
}

// Fills the arrays for one camera without painting, so that a caller can describe the frame and
// decide whether to paint it. The view and the looks are set before any item, as the projection
// and each shape depend on them.
void SdlSceneRenderer::collect(const Camera* camera, int width, int height, bool reuseStill) {
  const Color background = camera ? camera->backgroundColor : Color{0.02f, 0.02f, 0.06f, 1};
  const SDL_Color bg = toSdl(background);
  m_background = {bg.r, bg.g, bg.b, 255};
  m_width = width;
  m_height = height;
  // Only the draw that may reuse still items goes to the CPU raster; other draws go through the
  // SDL renderer even when a raster is set.
  m_cpuFrame = m_cpu && reuseStill;
  m_reuseStill = reuseStill;
  m_hasCamera = camera != nullptr;
  m_vertices.clear();
  m_indices.clear();
  m_items.clear();
  // Without a camera the frame has no items, and painting only clears it to the default
  // background.
  if (!camera) return;
  m_view.position = camera->transform().position();
  // The inverse of the camera's rotation turns world directions into camera axes, where z is the
  // depth.
  m_view.toCamera = glm::inverse(camera->transform().rotation());
  m_view.right = camera->transform().right();
  m_view.tanHalf = std::tan(camera->fieldOfView * 0.5f * mathf::kDeg2Rad);
  m_view.width = static_cast<float>(width);
  m_view.height = static_cast<float>(height);
  // A target without height would divide by zero here, so its aspect is taken as 1.
  m_view.aspect = height > 0 ? m_view.width / m_view.height : 1;
  m_view.nearPlane = camera->nearClipPlane;
  collectLooks();
  // Effects that hang in the interface live in screen space: the interface pass draws them.
  const auto inWorld = [](const Component* c) { return Canvas::Of(c->gameObject()) == nullptr; };
  // Items of the board's shapes and texts may be kept in the still layer, unless they changed
  // since the last frame (an animated look, a scrolling texture); balls and effects move. Only
  // the draw for the picture compares them (also while its use is off, so that it can resume at
  // once), so another camera's draw leaves its record alone.
  m_seenAt = 0;
  size_t shapes = 0;
  for (const MeshRenderer* mesh : RenderRegistry<MeshRenderer>::all()) {
    if (!inWorld(mesh)) continue;
    if (mesh->mesh == MeshRenderer::Mesh::Sphere)
      drawMesh(*mesh);
    else {
      // Checked once, at the first kept shape, as the view stays the same for the rest of this
      // collection.
      if (shapes == 0) keepShapesUnderSameView();
      drawKeptShape(*mesh, shapes++);
    }
  }
  for (const TextMesh* text : RenderRegistry<TextMesh>::all()) {
    if (!inWorld(text)) continue;
    // Remembers where the text's items begin, so that only those are compared and marked.
    const size_t first = m_items.size();
    drawText(*text);
    if (m_reuseStill) markStillUnlessChanged(text, first);
  }
  for (const LineRenderer* line : RenderRegistry<LineRenderer>::all())
    if (inWorld(line)) drawLine(*line);
  for (const TrailRenderer* trail : RenderRegistry<TrailRenderer>::all())
    if (inWorld(trail)) drawTrail(*trail);
  for (const ParticleSystem* system : RenderRegistry<ParticleSystem>::all())
    if (inWorld(system)) drawParticles(*system);
}

// Feeds the collected frame to the change detector, one part per item with its screen rectangle,
// so that a difference can be traced to a place. Call it after collect and before paint, as
// painting sorts the items into another order.
void SdlSceneRenderer::describe(FrameChange& change) const {
  change.add(m_width);
  change.add(m_height);
  change.add(m_background.r);
  change.add(m_background.g);
  change.add(m_background.b);
  change.add(m_items.size());
  // Each item by what it paints: whether it is still only says how it is painted.
  for (const Item& item : m_items) {
    const Bounds b = boundsOf(item);
    change.beginPart(FrameChange::Rect::around(b.x0, b.y0, b.x1, b.y1));
    // Key and order are included because they decide which item covers which, even when the
    // corners are the same.
    change.add(item.key);
    change.add(item.order);
    change.add(item.texture);
    change.add(item.indexCount);
    forEachCornerRun(item, [&change](const SDL_Vertex* corners, int count) {
      change.add(corners, static_cast<size_t>(count) * sizeof(SDL_Vertex));
    });
  }
  change.endPart();
}

// Paints what collect left in the arrays, after clearing the target on the CPU raster or the SDL
// renderer, whichever collect chose.
void SdlSceneRenderer::paint() {
  if (m_cpuFrame) {
    m_cpu->begin(m_width, m_height);
    const SDL_Rect all{0, 0, m_width, m_height};
    m_cpu->fill(all, m_background);
  } else {
    SDL_SetRenderDrawColor(m_renderer, m_background.r, m_background.g, m_background.b, 255);
    SDL_RenderClear(m_renderer);
  }
  // Reset before the return below, so that a frame without a camera does not report the previous
  // frame's figures for these.
  m_lastReusedStill = false;
  m_lastRepaints = 0;
  m_lastDrawCalls = 0;
  m_lastFilledPixels = 0;
  if (!m_hasCamera) return;
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  flush();
  m_lastItems = static_cast<int>(m_items.size());
}
