#include "profile/CChangeStr.h"

namespace {
// Length of the UTF-8 sequence starting with `lead` and its first bits, or 0 when invalid.
int sequenceLength(unsigned char lead, uint32_t& bits) {
  if (lead < 0x80) return bits = lead, 1;
  if ((lead & 0xE0) == 0xC0) return bits = lead & 0x1F, 2;
  if ((lead & 0xF0) == 0xE0) return bits = lead & 0x0F, 3;
  if ((lead & 0xF8) == 0xF0) return bits = lead & 0x07, 4;
  return 0;
}

// Decodes one code point; invalid bytes count as one unit each, as a replacement character.
uint32_t nextCodePoint(const std::string& text, size_t& pos) {
  uint32_t cp = 0;
  const int length = sequenceLength(static_cast<unsigned char>(text[pos]), cp);
  if (length == 0 || pos + length > text.size()) return ++pos, 0xFFFD;
  for (int i = 1; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[pos + i]);
    if ((c & 0xC0) != 0x80) return ++pos, 0xFFFD;
    cp = cp << 6 | (c & 0x3F);
  }
  pos += length;
  return cp;
}

void appendLatin1AsUtf8(std::string& out, unsigned char byte) {
  if (byte < 0x80) {
    out += static_cast<char>(byte);
  } else {
    out += static_cast<char>(0xC0 | byte >> 6);
    out += static_cast<char>(0x80 | (byte & 0x3F));
  }
}

std::string scramble(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    const uint32_t cp = nextCodePoint(text, pos);
    // Latin-1 has no byte for larger units; a character beyond 16 bits is two units.
    const int units = cp > 0xFFFF ? 2 : 1;
    const unsigned char byte = cp <= 0xFF ? static_cast<unsigned char>(cp) : '?';
    for (int i = 0; i < units; ++i) appendLatin1AsUtf8(out, byte ^ CChangeStr::kMask);
  }
  return out;
}
}  // namespace

std::string CChangeStr::jja(const std::string& text) {
  return scramble(text);
}
std::string CChangeStr::jje(const std::string& text) {
  return scramble(text);
}
