#pragma once
// The four pillars (八字) of a moment: year, month, day and hour, each a pair
// of the sexagenary cycle (甲子 .. 癸亥).
#include <array>
#include <chrono>
#include <string>

#include "astro/Moments.h"

namespace tongshu::astro {

// When the day pillar turns: at 23:00, with the 子 hour (the older rule, and
// lunar-javascript's default), or at midnight, the 23:00 hour then keeping
// the day's pillar while its hour pillar is the next day's 子 hour.
enum class DayChange { At23, AtMidnight };

struct Pillars {
  std::array<int, 4> cycle;  // year, month, day, hour: 0 (甲子) .. 59 (癸亥)
};

// The year and month pillars turn at the instants of 立春 and the other 节
// (the Sun at 315, 345, 15, ... degrees); the day and hour pillars follow
// `clock`, the reading of the clock the birth is counted in (Beijing
// standard time, or true solar time).
Pillars PillarsOf(std::chrono::sys_seconds instant, std::chrono::local_seconds clock, DayChange change);

// The 节 before (or at) the instant and the one after it: the term index
// (1 小寒, 3 立春, ..., 23 大雪) and the moment.
struct Jie {
  int index;
  JulianDay moment;
};
std::array<Jie, 2> JieAround(std::chrono::sys_seconds instant);

// "甲子" .. "癸亥".
std::string CycleName(int index);

// True solar time at a longitude (degrees east) for an instant: the local
// mean time of the longitude plus the equation of time.
std::chrono::local_seconds TrueSolarTime(std::chrono::sys_seconds instant, double longitude);

}  // namespace tongshu::astro
