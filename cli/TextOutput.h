#pragma once
// What the reader's terminal gets: the program's UTF-8, in traditional
// characters when asked for, in the locale's character set. Formats that are
// UTF-8 by definition (iCalendar, JSON) skip the character-set step.
#include <ostream>
#include <streambuf>
#include <string>

namespace tongshu {
class ChineseScript;
class LocaleCodec;
}  // namespace tongshu

namespace tongshu::cli {

class TextOutput final : public std::streambuf {
 public:
  // codec: nullptr writes UTF-8 unchanged. script: nullptr keeps simplified.
  TextOutput(std::ostream& target, const LocaleCodec* codec, const ChineseScript* script);
  ~TextOutput() override;
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  // Writes the pending text up to its last newline, or all of it.
  void Drain(bool all);

  std::ostream& target_;
  const LocaleCodec* codec_;
  const ChineseScript* script_;
  std::string pending_;
};

}  // namespace tongshu::cli
