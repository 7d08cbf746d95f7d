/*
 * Moves text between the locale's bytes and the program's UTF-8, with iconv for any set but UTF-8.
 * Decode converts until iconv balks, escapes the one byte it could not take, and resumes. Convert,
 * shared by Encode and Native, splits UTF-8 into runs of well-formed characters, converts each
 * run, then writes the escape or ill-formed byte that stopped it: as \xHH for people, or as the
 * raw byte for the system. Each call opens its own descriptor, so a codec keeps no conversion
 * state between calls.
 */
#include "text/LocaleText.h"

#include <cerrno>
#include <optional>
#include <stdexcept>

#include "text/AsciiText.h"
#include "text/Utf8.h"

#ifndef _WIN32
#include <clocale>
#include <iconv.h>
#include <langinfo.h>
#endif

namespace tongshu {
namespace {

// Bytes 80..FF as U+DC80..U+DCFF, the lone low surrogates no text holds.
constexpr char32_t kEscapeBase = 0xDC00;

// Dashes and underscores are dropped and case is folded, so "utf-8", "UTF8" and "utf_8" all match,
// while "UTF-16" folds to "UTF16" and does not.
bool IsUtf8Name(std::string_view name) {
  std::string folded;
  for (const char c : name)
    if (c != '-' && c != '_') folded.push_back(AsciiUpper(c));
  return folded == "UTF8";
}

// Writes the bytes itself because AppendUtf8 turns surrogates into U+FFFD. Byte 0x80 gives U+DC80,
// written ED B2 80; byte 0xFF gives ED B3 BF.
void AppendEscape(std::string& out, unsigned char byte) {
  if (byte < 0x80) {  // ASCII is text in every set a locale uses
    out.push_back(static_cast<char>(byte));
    return;
  }
  const char32_t cp = kEscapeBase + byte;
  out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
  out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

// Inverse of AppendEscape, so text must start with an escape. For ED B2 80 the low twelve bits are
// 0xC80, and 0xC80 minus 0xC00 gives 0x80.
unsigned char EscapedByte(std::string_view text) {
  return static_cast<unsigned char>((((static_cast<unsigned char>(text[1]) & 0x3F) << 6) |
                                     (static_cast<unsigned char>(text[2]) & 0x3F)) -
                                    (kEscapeBase & 0xFFF));
}

void AppendHex(std::string& out, unsigned char byte) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out.push_back(kDigits[byte >> 4]);
  out.push_back(kDigits[byte & 0xF]);
}

#ifndef _WIN32
// One iconv descriptor for the length of a conversion.
class Iconv {
 public:
  Iconv(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of `in` as it can, appending to out; returns the bytes
  // of `in` used. Stops before a sequence it cannot convert.
  std::size_t Run(std::string_view in, std::string& out) {
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char buffer[4096];
    while (left > 0) {
      char* dst = buffer;
      std::size_t room = sizeof buffer;
      // iconv advances src, left, dst and room itself. E2BIG only means the buffer is full, so its
      // bytes are kept and the loop goes on; EILSEQ or EINVAL leave src at the sequence it cannot
      // take.
      const std::size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buffer, static_cast<std::size_t>(dst - buffer));
      if (r == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    // Clears any shift state left by a stop in mid-sequence.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    return in.size() - left;
  }

 private:
  iconv_t cd_;
};
#endif

}  // namespace

bool StartsWithByteEscape(std::string_view text) noexcept {
  return text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xED &&
         (static_cast<unsigned char>(text[1]) == 0xB2 || static_cast<unsigned char>(text[1]) == 0xB3) &&
         (static_cast<unsigned char>(text[2]) & 0xC0) == 0x80;
}

std::string LocaleCodeset() {
#ifdef _WIN32
  return "UTF-8";
#else
  if (!std::setlocale(LC_CTYPE, "")) return "UTF-8";
  // Copied before the next setlocale, which may overwrite the buffer nl_langinfo returned.
  const std::string codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, "C");  // nothing else in the program may depend on it
  if (codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII") return "UTF-8";
  return codeset;
#endif
}

LocaleCodec::LocaleCodec(std::string codeset) : codeset_(std::move(codeset)), utf8_(IsUtf8Name(codeset_)) {
  if (utf8_) return;
#ifdef _WIN32
  throw std::runtime_error("no character set but UTF-8 on Windows: " + codeset_);
#else
  // Both directions are opened only to reject an unknown name here; each conversion opens its own.
  if (!Iconv("UTF-8", codeset_).ok() || !Iconv(codeset_, "UTF-8").ok())
    throw std::runtime_error("unknown character set " + codeset_);
#endif
}

std::string LocaleCodec::Decode(std::string_view bytes) const {
  std::string out;
  // Half again the input, since a two-byte GBK character becomes three bytes of UTF-8.
  out.reserve(bytes.size() + bytes.size() / 2);
  if (utf8_) {
    while (!bytes.empty()) {
      const std::size_t n = Utf8SequenceLength(bytes);
      // Each ill-formed byte is escaped alone, including the bytes of an escape already in the
      // input (ED B2 is ill-formed). Native therefore gives them back byte for byte.
      if (n == 0) {
        AppendEscape(out, static_cast<unsigned char>(bytes.front()));
        bytes.remove_prefix(1);
      } else {
        out.append(bytes.substr(0, n));
        bytes.remove_prefix(n);
      }
    }
    return out;
  }
#ifndef _WIN32
  Iconv cd("UTF-8", codeset_);
  while (!bytes.empty()) {
    bytes.remove_prefix(cd.Run(bytes, out));
    if (bytes.empty()) break;
    // Only the first byte of the rejected or incomplete sequence is escaped, and conversion
    // resumes at the next byte.
    AppendEscape(out, static_cast<unsigned char>(bytes.front()));
    bytes.remove_prefix(1);
  }
#endif
  return out;
}

std::string LocaleCodec::Encode(std::string_view utf8) const { return Convert(utf8, true); }

std::string LocaleCodec::Native(std::string_view utf8) const { return Convert(utf8, false); }

std::string LocaleCodec::Convert(std::string_view utf8, bool forPeople) const {
  std::string out;
  out.reserve(utf8.size());
#ifndef _WIN32
  std::optional<Iconv> cd;
  if (!utf8_) cd.emplace(codeset_, "UTF-8");
#endif
  while (!utf8.empty()) {
    // The longest run of characters, then what stops it.
    std::size_t run = 0;
    // Stops at an escape or any ill-formed byte, so iconv only ever gets well-formed UTF-8.
    while (run < utf8.size() && !StartsWithByteEscape(utf8.substr(run))) {
      const std::size_t n = Utf8SequenceLength(utf8.substr(run));
      if (n == 0) break;
      run += n;
    }
    std::string_view text = utf8.substr(0, run);
    utf8.remove_prefix(run);
    if (utf8_) {
      out.append(text);
    } else {
#ifndef _WIN32
      while (!text.empty()) {
        text.remove_prefix(cd->Run(text, out));
        if (text.empty()) break;
        out.push_back('?');  // the set has no such character
        // The run is well-formed, so this skips one whole character and never zero bytes.
        text.remove_prefix(Utf8SequenceLength(text));
      }
#endif
    }
    if (utf8.empty()) break;
    unsigned char byte;
    // An escape ED B3 BF gives byte 0xFF, which Encode writes as \xFF and Native as the byte
    // itself.
    if (StartsWithByteEscape(utf8)) {
      byte = EscapedByte(utf8);
      utf8.remove_prefix(3);
    } else {
      byte = static_cast<unsigned char>(utf8.front());
      utf8.remove_prefix(1);
    }
    if (forPeople) AppendHex(out, byte);
    else out.push_back(static_cast<char>(byte));
  }
  return out;
}

}  // namespace tongshu
