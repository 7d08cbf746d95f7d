#pragma once
// The lunar calendar of a day for the command line: the bundled tables for
// 1901-2050, as the windows have it, and the sky by the rules of GB/T
// 33661-2017 for the other years the astronomical engine covers.
#include <array>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "astro/LunarMonths.h"
#include "calendar/MonthBuilder.h"

namespace tongshu::cli {

// What stderr says, once, when a command shows computed days.
inline constexpr std::string_view kComputedNote =
    "1901–2050 年以外的农历日期和节气是按天文计算的（GB/T 33661-2017），可算 1000–3000 年";

class LunarSource final : public calendar::DaySource {
 public:
  static constexpr int kFirstComputed = 1000;
  static constexpr int kLastComputed = 3000;

  static bool Bundled(const calendar::Date& date);
  static bool Computed(const calendar::Date& date);

  std::optional<calendar::LunarDate> LunarOf(const calendar::Date& date) override;
  std::string SolarTermOf(const calendar::Date& date) override;
  // The lunar year of a day: the Gregorian year its 正月 begins in.
  std::optional<int> LunarYearOf(const calendar::Date& date);
  // A month of a computed lunar year; nothing for a leap month it lacks.
  std::optional<astro::LunarMonths::MonthSpan> MonthOf(int lunarYear, int month, bool leap);

 private:
  astro::LunarMonths months_;
  std::map<int, std::array<std::chrono::sys_days, 24>> termDays_;
};

}  // namespace tongshu::cli
