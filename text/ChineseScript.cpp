/*
 * Converts UTF-8 text between simplified and traditional Chinese through OpenCC when
 * TONGSHU_HAVE_OPENCC is defined; otherwise HasChineseScript reports false and OpenChineseScript
 * throws. OpenCcScript holds one Direction for each way. Each Direction opens its configuration on
 * first use, copies ASCII through, converts each non-ASCII run separately and caches the short
 * runs.
 */
#include "text/ChineseScript.h"

#include <functional>
#include <mutex>
#include <unordered_map>

#ifdef TONGSHU_HAVE_OPENCC
#include <opencc.h>
#endif

namespace tongshu {

#ifdef TONGSHU_HAVE_OPENCC
namespace {

// One OpenCC configuration, opened when first needed.
class Direction {
 public:
  // Keeps the pointer, not a copy, so config must outlive the Direction; both callers pass string
  // literals.
  explicit Direction(const char* config) : config_(config) {}
  // handle_ is null if nothing was ever converted and kFailed if opening failed; only a real
  // handle is closed.
  ~Direction() {
    if (handle_ != nullptr && handle_ != kFailed) opencc_close(handle_);
  }
  Direction(const Direction&) = delete;
  Direction& operator=(const Direction&) = delete;

  // ASCII is the same in both scripts and no phrase spans it, so each run
  // of other characters is converted on its own; the short ones, which
  // repeat in tables (辰龙, 正月, 春节), are converted once.
  std::string Convert(std::string_view utf8) const {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 8);
    std::size_t i = 0;
    while (i < utf8.size()) {
      // ASCII bytes are copied unchanged, and every byte of a multibyte UTF-8 character is 0x80 or
      // above, so a run never splits a character. Example: "2024年正月" copies 2024 and converts 年正月
      // in one call.
      std::size_t j = i;
      while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
      out.append(utf8.substr(i, j - i));
      i = j;
      while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) >= 0x80) ++j;
      if (j > i) out += Run(utf8.substr(i, j - i));
      i = j;
    }
    return out;
  }

 private:
  struct Hash {
    using is_transparent = void;
    // Transparent hashing lets cache_.find take the string_view without building a std::string.
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  static constexpr std::size_t kShortRun = 48;       // bytes
  static constexpr std::size_t kCachedRuns = 4096;

  // The returned reference is valid only until the next Run, because last_ is overwritten and the
  // cache may be cleared; Convert appends it at once.
  const std::string& Run(std::string_view run) const {
    if (run.size() <= kShortRun)
      if (const auto it = cache_.find(run); it != cache_.end()) return it->second;
    std::string converted = ConvertRun(run);
    if (run.size() > kShortRun) return last_ = std::move(converted);
    // Clearing the whole cache when it is full bounds its memory without tracking use.
    if (cache_.size() >= kCachedRuns) cache_.clear();
    return cache_.emplace(std::string(run), std::move(converted)).first->second;
  }

  std::string ConvertRun(std::string_view run) const {
    // Opening is tried once; if opencc_open gave kFailed, this call and every later one throw.
    std::call_once(opened_, [this] { handle_ = opencc_open(config_); });
    if (handle_ == kFailed)
      throw ChineseScriptError(std::string("cannot load the OpenCC conversion ") + config_ + ": " + opencc_error());
    char* converted = opencc_convert_utf8(handle_, run.data(), run.size());
    if (!converted) throw ChineseScriptError(std::string("OpenCC: ") + opencc_error());
    // Copied before the buffer goes back to OpenCC's own free function.
    std::string out(converted);
    opencc_convert_utf8_free(converted);
    return out;
  }

  static inline const opencc_t kFailed = reinterpret_cast<opencc_t>(-1);
  const char* config_;
  mutable std::once_flag opened_;
  mutable opencc_t handle_ = nullptr;
  // The program converts from one thread; the cache is not shared beyond it.
  mutable std::unordered_map<std::string, std::string, Hash, std::equal_to<>> cache_;
  mutable std::string last_;
};

class OpenCcScript final : public ChineseScript {
 public:
  std::string ToTraditional(std::string_view utf8) const override { return toTraditional_.Convert(utf8); }
  std::string ToSimplified(std::string_view utf8) const override { return toSimplified_.Convert(utf8); }

 private:
  Direction toTraditional_{"s2t.json"};
  Direction toSimplified_{"t2s.json"};
};

}  // namespace

bool HasChineseScript() { return true; }

std::unique_ptr<ChineseScript> OpenChineseScript() { return std::make_unique<OpenCcScript>(); }
#else
bool HasChineseScript() { return false; }

std::unique_ptr<ChineseScript> OpenChineseScript() {
  throw ChineseScriptError("this build has no converter between simplified and traditional Chinese");
}
#endif

}  // namespace tongshu
