#include "astro/LunarMonths.h"

#include <algorithm>
#include <iterator>

#include "astro/Moments.h"

namespace tongshu::astro {
namespace {

using namespace std::chrono;

constexpr hours kBeijing{8};
constexpr double kSynodicMonth = 29.530588861;

sys_days BeijingDay(JulianDay ut) { return floor<days>(ToSysSeconds(ut) + kBeijing); }

// The new moon whose Beijing day is on or before `day`, with the moment.
JulianDay NewMoonOnOrBefore(sys_days day) {
  JulianDay moon = NewMoonNear(FromSysSeconds(sys_seconds{day}) + 0.5 - 8.0 / 24);
  if (BeijingDay(moon) > day) moon = NewMoonNear(moon - kSynodicMonth);
  return moon;
}

}  // namespace

const std::vector<LunarMonths::Month>& LunarMonths::SuiOf(int year) {
  if (const auto it = sui_.find(year); it != sui_.end()) return it->second;
  const sys_days solstice = BeijingDay(SolarTermMoment(year, 24));
  const sys_days nextSolstice = BeijingDay(SolarTermMoment(year + 1, 24));
  std::vector<sys_days> starts;
  JulianDay moon = NewMoonOnOrBefore(solstice);
  starts.push_back(BeijingDay(moon));
  while (true) {
    moon = NewMoonNear(moon + kSynodicMonth);
    const sys_days start = BeijingDay(moon);
    starts.push_back(start);
    if (start > nextSolstice) break;  // the month after the next eleventh
  }
  // starts: the eleventh month, the following ones, the next eleventh month
  // (holding nextSolstice), and the month after it.
  const std::size_t months = starts.size() - 2;  // from one eleventh month to the next
  int leapIndex = -1;
  if (months == 13) {
    // The major terms (中气) of the year: index 2, 4, ..., 24 of year + 1,
    // and the solstice itself, which the eleventh month holds.
    std::vector<sys_days> majorTerms;
    for (int index = 2; index <= 24; index += 2) majorTerms.push_back(BeijingDay(SolarTermMoment(year + 1, index)));
    for (std::size_t i = 1; i < months && leapIndex < 0; ++i) {
      bool holds = false;
      for (const sys_days term : majorTerms) holds = holds || (term >= starts[i] && term < starts[i + 1]);
      if (!holds) leapIndex = static_cast<int>(i);
    }
  }
  std::vector<Month> result;
  int number = 11;
  for (std::size_t i = 0; i < months; ++i) {
    const bool leap = static_cast<int>(i) == leapIndex;
    if (i > 0 && !leap) number = number % 12 + 1;
    result.push_back({starts[i], number, leap});
  }
  result.push_back({starts[months], 11, false});  // the next eleventh month's first day ends this year
  return sui_.emplace(year, std::move(result)).first->second;
}

ComputedLunarDate LunarMonths::DateOf(sys_days day) {
  const int gregorianYear = static_cast<int>(year_month_day{day}.year());
  int year = gregorianYear;
  if (day < SuiOf(year).front().first) --year;
  const std::vector<Month>& months = SuiOf(year);
  // The last entry is the next year's eleventh month: the day is before it.
  auto it = std::prev(std::upper_bound(months.begin(), std::prev(months.end()), day,
                                       [](sys_days d, const Month& m) { return d < m.first; }));
  // The eleventh and twelfth months come before the first: they end the
  // lunar year that began in `year`.
  const int lunarYear = it->number >= 11 ? year : year + 1;
  return {lunarYear, it->number, static_cast<int>((day - it->first).count()) + 1, it->leap};
}

std::vector<LunarMonths::MonthSpan> LunarMonths::MonthsOfYear(int lunarYear) {
  // 正月 to 十月 close the solar year that began with the eleventh month of
  // the year before; 冬月 and 腊月 open the next one.
  std::vector<MonthSpan> spans;
  const auto take = [&](const std::vector<Month>& months, bool early) {
    for (std::size_t i = 0; i + 1 < months.size(); ++i)
      if ((months[i].number < 11) == early)
        spans.push_back({months[i].number, months[i].leap, months[i].first,
                         static_cast<int>((months[i + 1].first - months[i].first).count())});
  };
  take(SuiOf(lunarYear - 1), true);
  take(SuiOf(lunarYear), false);
  return spans;
}

}  // namespace tongshu::astro
