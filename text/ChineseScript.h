#pragma once
// Simplified and traditional Chinese, through Debian's OpenCC library: its
// phrase tables know where one simplified character stands for several
// traditional ones (头发 頭髮, 出发 出發), which a character table cannot.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tongshu {

struct ChineseScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ChineseScript {
 public:
  virtual ~ChineseScript() = default;
  virtual std::string ToTraditional(std::string_view utf8) const = 0;
  virtual std::string ToSimplified(std::string_view utf8) const = 0;
};

// Whether this build has the converter (builds without OpenCC do not).
bool HasChineseScript();

// Loads the conversion tables on first use of each direction. Throws
// ChineseScriptError when the build has no converter; a direction whose
// tables cannot be loaded throws it when used.
std::unique_ptr<ChineseScript> OpenChineseScript();

}  // namespace tongshu
