#include "astro/FourPillars.h"

#include <cmath>

#include "astro/Ephemeris.h"

namespace tongshu::astro {
namespace {

using namespace std::chrono;

constexpr const char* kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

// 1949-10-01 was a 甲子 day.
constexpr sys_days kJiaZiDay{year{1949} / 10 / 1};

int Mod(long long value, int modulus) { return static_cast<int>(((value % modulus) + modulus) % modulus); }

// The index of the pair with this stem and branch.
int Cycle(int stem, int branch) {
  for (int i = 0; i < 60; ++i)
    if (i % 10 == stem && i % 12 == branch) return i;
  return 0;
}

// The Sun's apparent longitude at the instant, exact where it matters: the
// rough one decides unless it is within a few of its errors of a 节.
double SunLongitudeFor(sys_seconds instant) {
  const double tt = TtOf(FromSysSeconds(instant));
  const double rough = RoughSunLongitude(tt);
  const double fromJie = std::fmod(rough + 15.0, 30.0);  // 0 at a 节
  if (fromJie > 0.05 && fromJie < 29.95) return rough;
  return ApparentSunLongitude(tt).degrees;
}

}  // namespace

std::string CycleName(int index) {
  return std::string(kStems[Mod(index, 10)]) + kBranches[Mod(index, 12)];
}

Pillars PillarsOf(sys_seconds instant, local_seconds clock, DayChange change) {
  // Months from 寅 (立春, 315 degrees) on, thirty degrees each.
  const double longitude = SunLongitudeFor(instant);
  const int fromYin = static_cast<int>(std::floor(std::fmod(longitude - 315.0 + 360.0, 360.0) / 30.0));
  const year_month_day beijing{floor<days>(instant + hours{8})};
  int yearNumber = static_cast<int>(beijing.year());
  // Before 立春 in January or February: the 子 and 丑 months of the year before.
  if (fromYin >= 10 && beijing.month() <= February) --yearNumber;
  const int yearCycle = Mod(yearNumber - 4, 60);
  const int monthStem = (yearCycle % 10 % 5 * 2 + 2 + fromYin) % 10;
  const int monthBranch = (fromYin + 2) % 12;

  const sys_days calendarDay = floor<days>(sys_seconds{clock.time_since_epoch()});
  const int hour = static_cast<int>(floor<hours>(clock.time_since_epoch() - calendarDay.time_since_epoch()).count());
  const sys_days pillarDay = change == DayChange::At23 && hour >= 23 ? calendarDay + days{1} : calendarDay;
  const int dayCycle = Mod((pillarDay - kJiaZiDay).count(), 60);
  // The 子 hour from 23:00 belongs to the next day in both rules.
  const int hourBranch = (hour + 1) / 2 % 12;
  const int hourDayStem = Mod((calendarDay + days{hour >= 23 ? 1 : 0} - kJiaZiDay).count(), 10);
  const int hourStem = (hourDayStem % 5 * 2 + hourBranch) % 10;
  return {{yearCycle, Cycle(monthStem, monthBranch), dayCycle, Cycle(hourStem, hourBranch)}};
}

std::array<Jie, 2> JieAround(sys_seconds instant) {
  const JulianDay ut = FromSysSeconds(instant);
  const double longitude = SunLongitudeFor(instant);
  const double since = std::fmod(longitude + 15.0, 30.0);  // degrees past the last 节
  double last = std::fmod(longitude - since + 360.0, 360.0);
  JulianDay before = SunLongitudeMoment(last, ut - since / 0.9856);
  if (before > ut) {
    last = std::fmod(last + 330.0, 360.0);
    before = SunLongitudeMoment(last, before - 30.4);
  }
  const double next = std::fmod(last + 30.0, 360.0);
  // Term index: 小寒 (285 degrees) is 1.
  const auto indexOf = [](double degrees) {
    return Mod(static_cast<long long>(std::lround((degrees - 285.0) / 15.0)), 24) + 1;
  };
  return {{{indexOf(last), before}, {indexOf(next), SunLongitudeMoment(next, before + 30.4)}}};
}

local_seconds TrueSolarTime(sys_seconds instant, double longitude) {
  const double tt = TtOf(FromSysSeconds(instant));
  const double offsetSeconds = longitude * 240.0 + EquationOfTimeMinutes(tt) * 60.0;
  return local_seconds{instant.time_since_epoch() + seconds{std::llround(offsetSeconds)}};
}

}  // namespace tongshu::astro
