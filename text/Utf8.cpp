/*
 * Checks, decodes and encodes well-formed UTF-8. Utf8SequenceLength is the full test of one
 * character. IsValidUtf8 walks a string with fast paths and falls back to that test, and
 * DecodeUtf8Sequence trusts a length it returned.
 */
#include "text/Utf8.h"

#include <cstdint>
#include <cstring>


namespace tongshu {

std::size_t Utf8SequenceLength(std::string_view text) noexcept {
  if (text.empty()) return 0;
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned c = b(0);
  if (c < 0x80) return 1;
  std::size_t n = 0;
  // Only lead bytes E0, ED, F0 and F4 narrow this range; every later byte must be 80..BF.
  unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
  // C0 and C1 could only start overlong forms, and bytes 80..BF and F5..FF never start a
  // character, so all of these give 0.
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    // E0 80 80 would spell U+0000 in three bytes; E0 A0 80, U+0800, is the first one allowed.
    if (c == 0xE0) lo = 0xA0;  // overlong
    if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;  // overlong
    if (c == 0xF4) hi = 0x8F;  // beyond U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < n) return 0;
  if (b(1) < lo || b(1) > hi) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if (b(i) < 0x80 || b(i) > 0xBF) return 0;
  return n;
}

bool IsValidUtf8(std::string_view text) noexcept {
  // Every line of output is checked, so the usual forms are checked inline:
  // ASCII, and the three-byte forms without the overlong and surrogate limits
  // (most Chinese).
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  while (p < end) {
    const unsigned c = *p;
    if (c < 0x80) {
      // Runs of ASCII (dates, numbers, tabs) go eight bytes at a time.
      std::uint64_t word;
      // memcpy avoids an unaligned load. If any byte has its high bit set, only one byte is taken.
      if (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080u) == 0)) p += 8;
      else ++p;
    } else if (c >= 0xE1 && c <= 0xEF && c != 0xED && end - p >= 3 && (p[1] & 0xC0) == 0x80 &&
               (p[2] & 0xC0) == 0x80) {
      // Only E0 and ED limit the second byte, so E1..EF without ED accept any continuation bytes;
      // this matches Utf8SequenceLength exactly.
      p += 3;
    } else {
      const std::size_t n = Utf8SequenceLength(
          std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)));
      if (n == 0) return false;
      p += n;
    }
  }
  return true;
}

char32_t DecodeUtf8Sequence(std::string_view text, std::size_t n) noexcept {
  const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
  switch (n) {
    case 1: return b(0);
    case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    // For E4 B8 AD: 0x4 << 12 | 0x38 << 6 | 0x2D gives 0x4E2D.
    case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    case 4: return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    // The bytes are not checked; n outside 1..4 yields U+FFFD.
    default: return 0xFFFD;
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Surrogates, the escape points U+DC80..U+DCFF among them, and values past U+10FFFF are written
  // as U+FFFD.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace tongshu
