/*
 * Converts between Beijing clock readings and instants, using a table of summer-time spans.
 */
#include "astro/ChinaTime.h"

#include <array>
#include <cstdint>

namespace tongshu::astro {
namespace {

struct Span {
  std::int64_t start;  // UTC seconds, included
  std::int64_t end;    // excluded
};

constexpr Span kSummerTime[] = {
#include "astro/ChinaSummerTime.inc"
};

}  // namespace

bool ChinaSummerTime(std::chrono::sys_seconds moment) {
  const std::int64_t t = moment.time_since_epoch().count();
  for (const Span& span : kSummerTime)
    if (t >= span.start && t < span.end) return true;
  return false;
}

// UTC+9 is tried first, and it is kept only if that instant falls inside a summer span; for a
// reading shown twice, this picks the summer one.
std::chrono::sys_seconds FromChinaClock(std::chrono::local_seconds clock) {
  const std::chrono::sys_seconds summer{clock.time_since_epoch() - std::chrono::hours{9}};
  if (ChinaSummerTime(summer)) return summer;
  return std::chrono::sys_seconds{clock.time_since_epoch() - std::chrono::hours{8}};
}

}  // namespace tongshu::astro
