/*
 * Shared helpers for the subcommands. Context returns an argument path in the system's encoding
 * and offers a simplified reading of a word typed in traditional characters. The free functions
 * check the number of positional arguments and UTF-8 validity, and write one tab-separated result
 * line.
 */
#include "cli/Commands.h"

#include <algorithm>

#include "text/ChineseScript.h"
#include "text/LocaleText.h"
#include "text/Utf8.h"

namespace tongshu::cli {

std::string Context::NativePath(std::string_view argument) const {
  return codec ? codec->Native(argument) : std::string(argument);
}

std::optional<std::string> Context::Simplified(std::string_view text) const {
  // Pure ASCII has no Chinese characters, so it never reaches the converter. Malformed UTF-8 is
  // also passed over rather than handed to it.
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || !script || !IsValidUtf8(text)) return std::nullopt;
  try {
    std::string simplified = script->ToSimplified(text);
    // An unchanged result means the text held no traditional characters; that is reported as
    // nothing, so callers retry only with a form that differs.
    if (simplified != text) return simplified;
  } catch (const ChineseScriptError&) {
    // Without the tables the word is read as given.
  }
  return std::nullopt;
}

void RequirePositional(std::string_view command, const CommandLine& line, std::size_t count) {
  if (line.positional.size() == count) return;
  const std::string name(command);
  throw InputError("tongshu-cli " + name + ": expected " + std::to_string(count) + " argument" +
                   (count == 1 ? "" : "s") + ", got " + std::to_string(line.positional.size()) +
                   " (see tongshu-cli " + name + " --help)");
}

void RequireUtf8(std::string_view text) {
  if (!IsValidUtf8(text)) throw InputError("输入的文字含有无法识别的字节!");
}

void WriteFields(std::ostream& out, std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (const std::string_view field : fields) {
    if (!first) out.put('\t');
    out.write(field.data(), static_cast<std::streamsize>(field.size()));
    first = false;
  }
  out.put('\n');
}

}  // namespace tongshu::cli
