/*
 * Resolves resource paths to shared sprites and remembers each answer in one process-wide state. A
 * path not yet cached is checked first, then goes to the installed lookup, else to the PNG header
 * in the resource folder, else becomes a placeholder. Changing the lookup or the folder empties
 * the cache, since old answers may no longer hold.
 */
#include "engine/ui/Sprite.h"

#include <array>
#include <fstream>
#include <string_view>
#include <unordered_map>

#include "engine/core/Debug.h"

namespace {
struct LoaderState {
  SpriteLoader::Lookup lookup;
  std::string folder;
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> cache;
};
LoaderState& state() {
  // Built on first use, so it is ready even for a call made during static initialization.
  static LoaderState s;
  return s;
}

// A resource path must stay inside the resource folder.
bool isSafeResourcePath(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  // Two dots are refused anywhere in the path, so a name such as "a..b" is rejected too.
  return path.find("..") == std::string::npos;
}

uint32_t bigEndian32(const unsigned char* p) {
  // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of int. Bytes
  // 00 00 01 2C give 300.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
}  // namespace

std::optional<Vector2> SpriteLoader::pngSize(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // The 24 bytes cover the signature (8), chunk length (4), chunk type (4), width (4) and height
  // (4); a shorter file fails here.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i)
    if (head[i] != kSignature[i]) return std::nullopt;
  // The first chunk of a PNG is its header with the width and height.
  if (std::string_view(reinterpret_cast<const char*>(&head[12]), 4) != "IHDR") return std::nullopt;
  return Vector2(bigEndian32(&head[16]), bigEndian32(&head[20]));
}

std::shared_ptr<const Sprite> SpriteLoader::Load(const std::string& path) {
  auto& s = state();
  if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;
  std::shared_ptr<const Sprite> sprite;
  if (!isSafeResourcePath(path)) {
    Debug::LogError("[ui] SpriteLoader: refused resource path \"" + path + "\"");
  } else if (s.lookup) {
    if (auto size = s.lookup(path)) sprite = std::make_shared<Sprite>(Sprite{path, *size, false});
  } else if (!s.folder.empty()) {
    if (auto size = pngSize(s.folder + "/" + path + ".png"))
      sprite = std::make_shared<Sprite>(Sprite{path, *size, false});
  } else {
    sprite = std::make_shared<Sprite>(Sprite{path, {100, 100}, true});
  }
  // Null is stored as well, so a missing or refused path is tried, and a refusal logged, once
  // until the cache is cleared.
  s.cache.emplace(path, sprite);
  return sprite;
}

void SpriteLoader::setLookup(Lookup lookup) {
  state().lookup = std::move(lookup);
  state().cache.clear();
}

void SpriteLoader::setResourceFolder(const std::string& folder) {
  state().folder = folder;
  state().cache.clear();
}

const std::string& SpriteLoader::resourceFolder() {
  return state().folder;
}
