#pragma once
// Text between the program (UTF-8 inside) and a terminal whose locale may use
// another character set, such as zh_CN.GBK or zh_CN.GB18030.
//
// Bytes that are not text in the locale's set are kept, not dropped: each
// becomes an escape code point U+DC00 + byte (U+DC80 .. U+DCFF), written inside as the three
// bytes ED B2 80 .. ED B3 BF. That is not well-formed UTF-8, so no text check
// takes it for a character; a path gets its bytes back unchanged; and output
// shows it as \xHH instead of echoing the raw byte.
#include <string>
#include <string_view>

namespace tongshu {

// The codeset of the process's locale (LC_CTYPE from the environment), or
// "UTF-8" where that locale says nothing about the user's set: the C and
// POSIX locales (whose set is ASCII), a locale that is not installed, and
// Windows, whose console is told to read UTF-8.
std::string LocaleCodeset();

class LocaleCodec {
 public:
  // codeset as iconv names it ("UTF-8", "GBK", "GB18030", "BIG5", ...).
  // Throws std::runtime_error when iconv has no such set.
  explicit LocaleCodec(std::string codeset = "UTF-8");

  const std::string& codeset() const { return codeset_; }
  bool isUtf8() const { return utf8_; }

  // Locale bytes to UTF-8, with escapes for bytes that are not text.
  std::string Decode(std::string_view bytes) const;
  // UTF-8 to locale bytes for a person to read: escapes and ill-formed bytes
  // become \xHH, a character the set cannot hold becomes '?'.
  std::string Encode(std::string_view utf8) const;
  // UTF-8 to locale bytes for the system (a file name): escapes give their
  // bytes back, so Native(Decode(b)) == b for any bytes b.
  std::string Native(std::string_view utf8) const;

 private:
  std::string Convert(std::string_view utf8, bool forPeople) const;

  std::string codeset_;
  bool utf8_;
};

// Escape code points are the only well-formed-looking sequences ED B2..B3 xx
// the decoder writes; this says whether one starts text.
bool StartsWithByteEscape(std::string_view text) noexcept;

}  // namespace tongshu
