#include "text/ChineseScript.h"

#include <mutex>

#ifdef TONGSHU_HAVE_OPENCC
#include <opencc.h>
#endif

namespace tongshu {

#ifdef TONGSHU_HAVE_OPENCC
namespace {

// One OpenCC configuration, opened when first needed.
class Direction {
 public:
  explicit Direction(const char* config) : config_(config) {}
  ~Direction() {
    if (handle_ != nullptr && handle_ != kFailed) opencc_close(handle_);
  }
  Direction(const Direction&) = delete;
  Direction& operator=(const Direction&) = delete;

  std::string Convert(std::string_view utf8) const {
    if (utf8.empty()) return {};
    std::call_once(opened_, [this] { handle_ = opencc_open(config_); });
    if (handle_ == kFailed)
      throw ChineseScriptError(std::string("cannot load the OpenCC conversion ") + config_ + ": " + opencc_error());
    char* converted = opencc_convert_utf8(handle_, utf8.data(), utf8.size());
    if (!converted) throw ChineseScriptError(std::string("OpenCC: ") + opencc_error());
    std::string out(converted);
    opencc_convert_utf8_free(converted);
    return out;
  }

 private:
  static inline const opencc_t kFailed = reinterpret_cast<opencc_t>(-1);
  const char* config_;
  mutable std::once_flag opened_;
  mutable opencc_t handle_ = nullptr;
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
