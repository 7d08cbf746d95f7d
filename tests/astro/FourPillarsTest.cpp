// The four pillars against lunar-javascript's EightChar (sect 1: the day
// turns at 23:00), on moments away from summer time, and the two day rules.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "astro/ChinaTime.h"
#include "astro/FourPillars.h"

namespace tongshu::astro {
namespace {

using namespace std::chrono;

local_seconds Clock(int y, unsigned m, unsigned d, int hh, int mm) {
  return local_days{year{y} / m / d} + hours{hh} + minutes{mm};
}

std::string Names(local_seconds clock, DayChange change) {
  const Pillars p = PillarsOf(FromChinaClock(clock), clock, change);
  return CycleName(p.cycle[0]) + " " + CycleName(p.cycle[1]) + " " + CycleName(p.cycle[2]) + " " +
         CycleName(p.cycle[3]);
}

TEST(FourPillars, AsLunarJavascriptCountsThem) {
  struct Case {
    local_seconds clock;
    const char* at23;      // the day turning at 23:00
    const char* midnight;  // turning at midnight
  };
  const Case cases[] = {
      {Clock(2024, 2, 4, 16, 26), "癸卯 乙丑 戊戌 庚申", "癸卯 乙丑 戊戌 庚申"},  // a minute before 立春
      {Clock(2024, 2, 4, 16, 28), "甲辰 丙寅 戊戌 庚申", "甲辰 丙寅 戊戌 庚申"},  // a minute after
      {Clock(2000, 1, 1, 0, 30), "己卯 丙子 戊午 壬子", "己卯 丙子 戊午 壬子"},
      {Clock(1984, 2, 2, 23, 30), "癸亥 乙丑 丁卯 庚子", "癸亥 乙丑 丙寅 庚子"},
      {Clock(2023, 12, 31, 23, 59), "癸卯 甲子 甲子 甲子", "癸卯 甲子 癸亥 甲子"},
      {Clock(1949, 10, 1, 10, 0), "己丑 癸酉 甲子 己巳", "己丑 癸酉 甲子 己巳"},
      {Clock(2050, 6, 15, 5, 45), "庚午 壬午 丙寅 辛卯", "庚午 壬午 丙寅 辛卯"},
      {Clock(1901, 3, 3, 3, 3), "辛丑 庚寅 庚辰 戊寅", "辛丑 庚寅 庚辰 戊寅"},
      {Clock(2024, 6, 21, 11, 0), "甲辰 庚午 丙辰 甲午", "甲辰 庚午 丙辰 甲午"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Names(c.clock, DayChange::At23), c.at23);
    EXPECT_EQ(Names(c.clock, DayChange::AtMidnight), c.midnight);
  }
}

// Summer time comes off China's clock before the hour is counted: 13:30 on
// 1988-07-01 was 12:30 standard time, the 午 hour, not the 未.
TEST(FourPillars, SummerTimeComesOffTheClock) {
  const local_seconds clock = Clock(1988, 7, 1, 13, 30);
  const sys_seconds instant = FromChinaClock(clock);
  EXPECT_EQ(instant, sys_days{year{1988} / 7 / 1} + hours{4} + minutes{30});
  const Pillars p = PillarsOf(instant, local_seconds{instant.time_since_epoch() + hours{8}}, DayChange::At23);
  EXPECT_EQ(CycleName(p.cycle[3]).substr(3), "午");
  // Outside summer time, and in the hour the clocks skipped, it is UTC+8.
  EXPECT_EQ(FromChinaClock(Clock(1988, 1, 1, 13, 30)), sys_days{year{1988} / 1 / 1} + hours{5} + minutes{30});
  EXPECT_EQ(FromChinaClock(Clock(1988, 4, 17, 2, 30)), sys_days{year{1988} / 4 / 16} + hours{18} + minutes{30});
}

TEST(FourPillars, TheJieAroundAMoment) {
  const std::array<Jie, 2> jie = JieAround(FromChinaClock(Clock(2024, 2, 10, 12, 0)));
  EXPECT_EQ(jie[0].index, 3);  // 立春
  EXPECT_EQ(jie[1].index, 5);  // 惊蛰
  EXPECT_NEAR((ToSysSeconds(jie[0].moment) - (sys_days{year{2024} / 2 / 4} + hours{8} + minutes{27})).count(), 0, 30);
}

}  // namespace
}  // namespace tongshu::astro
