#pragma once
// China's clock: UTC+8, with the summer time (UTC+9) of 1919, the 1940s and
// 1986-1991 as the tz database has it.
#include <chrono>

namespace tongshu::astro {

// The moment a clock in China showed `clock` (a reading without a zone).
// A reading that summer time skipped is taken as standard time; one it
// showed twice, at the end of summer time, as the first (summer) one.
std::chrono::sys_seconds FromChinaClock(std::chrono::local_seconds clock);

// Whether China's clocks kept summer time at the moment.
bool ChinaSummerTime(std::chrono::sys_seconds moment);

}  // namespace tongshu::astro
