// The solar terms from the sky, against what was announced and against the
// bundled tables.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro/DeltaT.h"
#include "astro/LunarMonths.h"
#include "astro/Moments.h"
#include "calendar/CalendarAnnotations.h"
#include "calendar/LunarToSolar.h"

namespace tongshu::astro {
namespace {

using namespace std::chrono;

constexpr hours kBeijing{8};

sys_seconds BeijingMoment(int year, int index) { return ToSysSeconds(SolarTermMoment(year, index)) + kBeijing; }

// "YYYY-MM-DD HH:MM:SS" of a Beijing-time moment.
std::string Text(sys_seconds moment) {
  const year_month_day day{floor<days>(moment)};
  const hh_mm_ss<seconds> time{moment - floor<days>(moment)};
  char text[32];
  std::snprintf(text, sizeof text, "%d-%02u-%02u %02d:%02d:%02d", static_cast<int>(day.year()),
                static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

sys_seconds Minute(int y, unsigned m, unsigned d, int hh, int mm) {
  return sys_days{year{y} / m / d} + hours{hh} + minutes{mm};
}

// Announced to the minute: the equinoxes and solstices as the U.S. Naval
// Observatory publishes them (UTC, here in Beijing time) and 2024's 立春 as
// the Purple Mountain Observatory announced it.
TEST(SolarTerms, TheAnnouncedMinute) {
  struct Case {
    int year, index;
    sys_seconds minute;
  };
  const Case cases[] = {
      {2024, 3, Minute(2024, 2, 4, 16, 27)},   // 立春
      {2024, 6, Minute(2024, 3, 20, 11, 6)},   // 春分
      {2024, 12, Minute(2024, 6, 21, 4, 51)},  // 夏至
      {2024, 18, Minute(2024, 9, 22, 20, 44)}, // 秋分
      {2024, 24, Minute(2024, 12, 21, 17, 20)},// 冬至
      {2023, 24, Minute(2023, 12, 22, 11, 27)},
      {2025, 6, Minute(2025, 3, 20, 17, 1)},
  };
  for (const Case& c : cases) {
    const sys_seconds moment = BeijingMoment(c.year, c.index);
    EXPECT_LE(std::abs((moment - c.minute).count()), 30) << c.year << " term " << c.index;
  }
}

TEST(SolarTerms, InTimeOrderFifteenDaysApart) {
  for (int year : {1000, 1800, 1901, 2050, 2200, 3000}) {
    sys_seconds previous = BeijingMoment(year, 1);
    EXPECT_EQ(year_month_day{floor<days>(previous)}.year(), std::chrono::year{year});
    for (int index = 2; index <= 24; ++index) {
      const sys_seconds moment = BeijingMoment(year, index);
      const double gap = duration<double, days::period>(moment - previous).count();
      EXPECT_GT(gap, 14.5) << year << " " << index;
      EXPECT_LT(gap, 16.0) << year << " " << index;
      previous = moment;
    }
    EXPECT_EQ(year_month_day{floor<days>(previous)}.year(), std::chrono::year{year});
  }
}

// ΔT against the values measured (IERS, rounded): a coefficient mistyped in
// a piece of the model shows here.
TEST(DeltaT, NearTheMeasuredValues) {
  struct Case {
    double year, seconds;
  };
  for (const Case c : {Case{1800.0, 13.7}, Case{1850.0, 7.1}, Case{1900.0, -2.7}, Case{1910.0, 10.4},
                       Case{1930.0, 24.0}, Case{1950.0, 29.1}, Case{1970.0, 40.2}, Case{1990.0, 56.9},
                       Case{2000.0, 63.8}, Case{2005.0, 64.7}})
    EXPECT_NEAR(DeltaTSeconds(c.year), c.seconds, 1.0) << c.year;
  // The pieces meet: no jump of a second at any border.
  for (double border : {500.0, 1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0,
                        2050.0, 2150.0})
    EXPECT_NEAR(DeltaTSeconds(border - 1e-9), DeltaTSeconds(border), 1.0) << border;
}

// Every term day of the bundled tables, 1901-2050, recomputed from the sky.
// Until 1928 China's calendars kept the local mean time of Beijing
// (116°25' E, UTC+7:45:40), 14 min 20 s behind the zone time used here: a
// term in the first minutes after midnight fell on the day before there, and
// the tables have that day. These are the only days that differ.
TEST(SolarTerms, TheBundledDaysRecomputed) {
  const std::vector<std::string> localMeanTime{
      "1917-12-08 00:00:59 23",  // 大雪
      "1927-09-09 00:05:26 17",  // 白露
      "1928-06-22 00:06:22 12",  // 夏至
  };
  std::vector<std::string> differing;
  for (int year = 1901; year <= 2050; ++year)
    for (int index = 1; index <= 24; ++index) {
      const sys_seconds moment = BeijingMoment(year, index);
      const year_month_day day{floor<days>(moment)};
      if (calendar::SolarTermIndex(year, static_cast<int>(static_cast<unsigned>(day.month())),
                                   static_cast<int>(static_cast<unsigned>(day.day()))) == index)
        continue;
      // The explanation holds: in local mean time the term is on the table's day.
      const sys_seconds localMean = moment - minutes{14} - seconds{20};
      const year_month_day meanDay{floor<days>(localMean)};
      EXPECT_EQ(calendar::SolarTermIndex(year, static_cast<int>(static_cast<unsigned>(meanDay.month())),
                                         static_cast<int>(static_cast<unsigned>(meanDay.day()))),
                index);
      EXPECT_LT(year, 1929);
      differing.push_back(Text(moment) + " " + std::to_string(index));
    }
  EXPECT_EQ(differing, localMeanTime);
}

// Every first day of a month in the bundled tables, 1901-2050, is the day of
// a new moon in Beijing time. The exceptions are explained as the term days'
// are: in Beijing's local mean time, which the calendars kept until 1928,
// the new moon falls on the tables' day.
TEST(NewMoons, TheBundledMonthStartsRecomputed) {
  const std::vector<std::string> localMeanTime{"1914-11-18 00:01:50", "1916-02-04 00:05:14", "1920-11-11 00:04:49"};
  std::vector<std::string> differing;
  int months = 0;
  for (sys_days day{year{1901} / 1 / 1}; day <= sys_days{year{2050} / 12 / 31}; day += days{1}) {
    if (std::abs(calendar::LunarDateOf(year_month_day{day})) % 100 != 1) continue;
    ++months;
    const sys_seconds moment = ToSysSeconds(NewMoonNear(FromSysSeconds(day + hours{12}))) + kBeijing;
    if (floor<days>(moment) == day) continue;
    const sys_seconds localMean = moment - minutes{14} - seconds{20};
    EXPECT_EQ(floor<days>(localMean), day);
    EXPECT_LT(year_month_day{day}.year(), year{1929});
    differing.push_back(Text(moment));
  }
  EXPECT_EQ(months, 1855);
  EXPECT_EQ(differing, localMeanTime);
}

// Every day of 1901-2050 by the rules of GB/T 33661-2017 against the
// bundled tables: lunar year, month, leap month and day. The days that
// differ are those of the months above whose first day local mean time moves.
TEST(LunarMonths, EveryBundledDayRecomputed) {
  // The first days of the months whose new moon local mean time puts on the
  // day before (NewMoons.TheBundledMonthStartsRecomputed): the tables begin
  // those months a day earlier and give each of their days one more.
  const sys_days earlier[] = {sys_days{year{1914} / 11 / 18}, sys_days{year{1916} / 2 / 4},
                              sys_days{year{1920} / 11 / 11}};
  LunarMonths computed;
  int differing = 0;
  for (sys_days day{year{1901} / 1 / 1}; day <= sys_days{year{2050} / 12 / 31}; day += days{1}) {
    const year_month_day date{day};
    const auto table = calendar::ToLunar(date);
    ASSERT_TRUE(table);
    const ComputedLunarDate sky = computed.DateOf(day);
    const ComputedLunarDate bundled{calendar::LunarYearOf(date).value_or(0), table->month, table->day, table->leap};
    if (sky == bundled) continue;
    ++differing;
    const sys_days start = day - days{sky.day - 1};
    const bool explained = std::find(std::begin(earlier), std::end(earlier), start) != std::end(earlier)
                               ? table->day == sky.day + 1
                               : std::find(std::begin(earlier), std::end(earlier), day + days{1}) != std::end(earlier) &&
                                     table->day == 1;
    EXPECT_TRUE(explained) << Text(sys_seconds{day});
  }
  EXPECT_EQ(differing, 3 * 30);
}

}  // namespace
}  // namespace tongshu::astro
