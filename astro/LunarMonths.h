#pragma once
// The lunar calendar computed by the rules of GB/T 33661-2017 (农历的编算和
// 颁行) from the engine's new moons and solar terms, for any year the engine
// covers:
//  - a month begins on the day, in Beijing time (UTC+8), of a new moon;
//  - the month holding the winter solstice (冬至) is the eleventh;
//  - when thirteen months begin from one eleventh month to the next, the
//    first of them holding no major term (中气) is a leap month, numbered as
//    the month before it.
#include <chrono>
#include <map>
#include <vector>

namespace tongshu::astro {

struct ComputedLunarDate {
  int year;   // the Gregorian year its first month (正月) begins in
  int month;  // 1 .. 12
  int day;    // 1 .. 30
  bool leap;
  friend bool operator==(const ComputedLunarDate&, const ComputedLunarDate&) = default;
};

// Remembers the months of each solar year (冬至 to 冬至) it has worked out;
// a day costs a table lookup once its year is known.
class LunarMonths {
 public:
  ComputedLunarDate DateOf(std::chrono::sys_days day);

  // The months of a lunar year, 正月 to 腊月 with its leap month if any.
  struct MonthSpan {
    int number;
    bool leap;
    std::chrono::sys_days first;
    int length;  // 29 or 30
  };
  std::vector<MonthSpan> MonthsOfYear(int lunarYear);

 private:
  struct Month {
    std::chrono::sys_days first;
    int number;
    bool leap;
  };
  // The months from the eleventh month holding the solstice of `year` up to
  // and including the eleventh month of the next one.
  const std::vector<Month>& SuiOf(int year);

  std::map<int, std::vector<Month>> sui_;
};

}  // namespace tongshu::astro
