#pragma once
// Pictures for the SDL backend: the generated art by resource path, and a few built-in shapes.
#include <SDL.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/platform/sdl/CpuImage.h"

class CpuRaster;
class Texture;

class SdlTextures {
 public:
  /// Built-in textures the 3D renderer shades with.
  enum class Builtin { SoftDot, SoftDotAdditive, ShadedBall, Stripes };

  SdlTextures(SDL_Renderer* renderer, std::string resourceFolder);
  ~SdlTextures();
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  /// The picture at a resource path without extension ("UI/image/gameui/daoju3"); null when
  /// missing (logged once per path).
  SDL_Texture* sprite(const std::string& path);
  /// Pixel size of a picture, without keeping it on the GPU; nothing when missing.
  std::optional<Vector2> spriteSize(const std::string& path);
  SDL_Texture* builtin(Builtin which);
  /// How far from its centre (texture units, 0.5 = the middle of an edge) a built-in texture
  /// can sample to anything but transparent, filtering included.
  float litRadius(Builtin which);
  /// The GPU side of a render target (Texture::makeRenderTarget), made at its size on first
  /// use and again when the size changes; null for a texture that is not one.
  SDL_Texture* renderTarget(const Texture& target);
  /// The texels of a built-in texture or a picture this made, for painting on the CPU (a
  /// picture's are read from its file on first use); null for any other texture.
  const CpuImage* cpuImage(SDL_Texture* texture);
  /// Keeps `width` × `height` texels (rows of ARGB8888 `pitch` bytes apart) as what cpuImage()
  /// answers for `texture`, one made elsewhere (an interface upload, a render target's picture).
  void keepTexels(SDL_Texture* texture, const void* argb, int width, int height, int pitch);
  /// Forgets the texels kept for `texture`; called before it is destroyed.
  void dropTexels(SDL_Texture* texture);
  /// Texels kept change only once `painter`'s paint under way is done (null: none paints).
  void paintedBy(CpuRaster* painter) { m_painter = painter; }
  const std::string& resourceFolder() const { return m_folder; }

 private:
  SDL_Texture* makeBuiltin(Builtin which);

  SDL_Renderer* m_renderer;
  CpuRaster* m_painter = nullptr;
  std::string m_folder;
  std::unordered_map<std::string, SDL_Texture*> m_sprites;
  std::unordered_map<int, SDL_Texture*> m_builtins;
  std::unordered_map<int, float> m_litRadii;
  // Texels for the CPU, and the files pictures came from (to read them when first asked).
  std::unordered_map<SDL_Texture*, CpuImage> m_images;
  std::unordered_map<SDL_Texture*, std::string> m_spriteFiles;
  struct Target {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  std::unordered_map<const Texture*, Target> m_targets;
};
