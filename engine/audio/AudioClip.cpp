/*
 * Loads clips by resource path and works out their length from the WAV header alone, without
 * decoding sound. `Load` looks in the cache first, then builds the file name from the folder and
 * measures it with `wavLength`, whose negative result marks a file that cannot be used.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <unordered_map>

#include "engine/core/Debug.h"

namespace {
std::string& folder() {
  static std::string value;
  return value;
}

std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& cache() {
  static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
  return clips;
}

std::uint32_t le32(const unsigned char* p) {
  // The top byte is widened to unsigned before the shift, which could otherwise reach the sign bit
  // of an int. Bytes 44 AC 00 00 (hex) give 44100.
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
}  // namespace

void AudioClip::setResourceFolder(const std::string& value) {
  folder() = value;
  // Cached results, nulls included, belong to the old folder; clips still held elsewhere live on
  // through their shared pointers.
  cache().clear();
}

const std::string& AudioClip::resourceFolder() {
  return folder();
}

float AudioClip::wavLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char header[12];
  if (!in.read(reinterpret_cast<char*>(header), 12) || std::memcmp(header, "RIFF", 4) ||
      std::memcmp(header + 8, "WAVE", 4))
    return -1;
  std::uint32_t byteRate = 0;
  // Walk the chunks: "fmt " gives the byte rate, "data" the size.
  for (unsigned char chunk[8]; in.read(reinterpret_cast<char*>(chunk), 8);) {
    const std::uint32_t size = le32(chunk + 4);
    if (!std::memcmp(chunk, "fmt ", 4)) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      // Bytes per second are at offset 8 of the format data, the block size at offset 12.
      byteRate = le32(fmt + 8);
      if (le16(fmt + 12) == 0) return -1;
      // Chunks are padded to an even length: a size of 18 leaves 2 bytes to skip, a size of 17
      // leaves 1 plus the pad byte.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (!std::memcmp(chunk, "data", 4)) {
      // 176400 bytes at 88200 bytes per second give 2 s. A data chunk that comes before the format
      // chunk finds a rate of 0 and gives -1.
      return byteRate > 0 ? static_cast<float>(size) / static_cast<float>(byteRate) : -1;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return -1;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
  auto it = cache().find(path);
  if (it != cache().end()) return it->second;
  if (folder().empty()) return nullptr;
  auto clip = std::make_shared<AudioClip>();
  clip->name = path;
  clip->file = folder() + "/" + path + ".wav";
  clip->length = wavLength(clip->file);
  std::shared_ptr<const AudioClip> result;
  if (clip->length >= 0)
    result = clip;
  else
    Debug::LogError("[audio] AudioClip: " + clip->file + ": missing or not a WAV file");
  // Failures are cached as null, so a bad file is not opened and logged again on each call.
  cache().emplace(path, result);
  return result;
}
