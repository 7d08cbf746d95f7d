#include "cli/TextOutput.h"

#include "text/ChineseScript.h"
#include "text/LocaleText.h"
#include "text/Utf8.h"

namespace tongshu::cli {
namespace {

// Whole lines are converted together, so a phrase is never cut; a line
// longer than this is converted in pieces at a character boundary.
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

TextOutput::TextOutput(std::ostream& target, const LocaleCodec* codec, const ChineseScript* script)
    : target_(target), codec_(codec), script_(script) {}

TextOutput::~TextOutput() {
  try {
    Drain(true);
    target_.flush();
  } catch (...) {
    // The run's status is already decided; what could not be written is lost.
  }
}

TextOutput::int_type TextOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  pending_.push_back(traits_type::to_char_type(c));
  if (pending_.size() >= kChunk) Drain(false);
  return c;
}

std::streamsize TextOutput::xsputn(const char* s, std::streamsize n) {
  pending_.append(s, static_cast<std::size_t>(n));
  if (pending_.size() >= kChunk) Drain(false);
  return n;
}

int TextOutput::sync() {
  Drain(true);
  target_.flush();
  return target_ ? 0 : -1;
}

void TextOutput::Drain(bool all) {
  std::size_t end = pending_.size();
  if (!all) {
    const std::size_t newline = pending_.rfind('\n');
    if (newline != std::string::npos) {
      end = newline + 1;
    } else if (pending_.size() < 16 * kChunk) {
      return;
    } else {
      while (end > 0 && IsUtf8ContinuationByte(pending_[end - 1])) --end;
      if (end > 0) --end;  // the lead byte of a character that may be cut
    }
  }
  if (end == 0) return;
  std::string_view text(pending_.data(), end);
  std::string converted;
  if (script_) {
    converted = script_->ToTraditional(text);
    text = converted;
  }
  // Well-formed UTF-8 for a UTF-8 reader, the usual case, is written as it is.
  if (codec_ && !(codec_->isUtf8() && IsValidUtf8(text))) {
    converted = codec_->Encode(text);
    text = converted;
  }
  target_.write(text.data(), static_cast<std::streamsize>(text.size()));
  pending_.erase(0, end);
}

}  // namespace tongshu::cli
