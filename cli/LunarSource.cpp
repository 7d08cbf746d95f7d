/*
 * Gives a day's lunar date, lunar year and solar term from one of two sources: the bundled
 * calendar tables for years calendar::kFirstYear to kLastYear, and the astronomical LunarMonths
 * for other valid dates in 1000–3000. Bundled and Computed choose the source. Outside both spans
 * the lunar methods give nothing. Computed term days are worked out a whole year at a time and
 * cached in termDays_ by Gregorian year, so later days of that year reuse them.
 */
#include "cli/LunarSource.h"

#include "astro/Moments.h"
#include "calendar/CalendarAnnotations.h"
#include "calendar/LunarToSolar.h"

namespace tongshu::cli {

using std::chrono::year;

bool LunarSource::Bundled(const calendar::Date& date) {
  return date.year() >= year{calendar::kFirstYear} && date.year() <= year{calendar::kLastYear};
}

bool LunarSource::Computed(const calendar::Date& date) {
  // Bundled years are excluded, so the tables win wherever both would apply.
  return date.ok() && !Bundled(date) && date.year() >= year{kFirstComputed} && date.year() <= year{kLastComputed};
}

std::optional<calendar::LunarDate> LunarSource::LunarOf(const calendar::Date& date) {
  if (Bundled(date)) return calendar::ToLunar(date);
  if (!Computed(date)) return std::nullopt;
  const astro::ComputedLunarDate sky = months_.DateOf(std::chrono::sys_days{date});
  return calendar::LunarDate{sky.month, sky.day, sky.leap};
}

std::optional<int> LunarSource::LunarYearOf(const calendar::Date& date) {
  if (Bundled(date)) return calendar::LunarYearOf(date);
  if (!Computed(date)) return std::nullopt;
  return months_.DateOf(std::chrono::sys_days{date}).year;
}

std::optional<astro::LunarMonths::MonthSpan> LunarSource::MonthOf(int lunarYear, int month, bool leap) {
  for (const astro::LunarMonths::MonthSpan& span : months_.MonthsOfYear(lunarYear))
    if (span.number == month && span.leap == leap) return span;
  return std::nullopt;
}

std::string LunarSource::SolarTermOf(const calendar::Date& date) {
  if (!Computed(date)) return calendar::SolarTermOf(date);
  const int y = static_cast<int>(date.year());
  auto it = termDays_.find(y);
  if (it == termDays_.end()) {
    std::array<std::chrono::sys_days, 24> days{};
    // Term indexes 1 to 24 fill slots 0 to 23. Each moment is shifted eight hours to Beijing time
    // before its day is taken.
    for (int index = 1; index <= 24; ++index)
      days[static_cast<std::size_t>(index - 1)] = std::chrono::floor<std::chrono::days>(
          astro::ToSysSeconds(astro::SolarTermMoment(y, index)) + std::chrono::hours{8});
    it = termDays_.emplace(y, days).first;
  }
  for (std::size_t i = 0; i < it->second.size(); ++i)
    if (it->second[i] == std::chrono::sys_days{date}) return std::string(calendar::kSolarTermNames[i + 1]);
  return {};
}

}  // namespace tongshu::cli
