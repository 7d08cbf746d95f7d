/*
 * Fills a MonthView for one Gregorian month by asking a DaySource for each day's lunar date and
 * solar term, then laying festival texts over them. The one-argument BuildMonth wraps the bundled
 * tables in BundledDays. A caller with a computed calendar passes its own source, which then also
 * answers the early-year zodiac check and the look-ahead to the next day for 除夕.
 */
#include "calendar/MonthBuilder.h"

#include "calendar/CalendarAnnotations.h"

namespace tongshu::calendar {
namespace {

class BundledDays final : public DaySource {
 public:
  std::optional<LunarDate> LunarOf(const Date& date) override { return ToLunar(date); }
  // Qualified because inside this member the bare name would find the member itself and recurse.
  std::string SolarTermOf(const Date& date) override { return calendar::SolarTermOf(date); }
};

}  // namespace

MonthView BuildMonth(const Date& date) {
  BundledDays bundled;
  return BuildMonth(date, bundled);
}

MonthView BuildMonth(const Date& date, DaySource& source) {
  using namespace std::chrono;
  MonthView view;
  view.year = static_cast<int>(date.year());
  view.month = static_cast<int>(static_cast<unsigned>(date.month()));
  // With an invalid year or month, the view keeps only the zodiac: no cell is visible, and
  // firstCell and markedCell stay 0.
  if (!date.year().ok() || !date.month().ok()) {
    view.zodiac = ZodiacOf(date);
    return view;
  }
  // Early in the year the lunar year may not have turned yet.
  view.zodiac = ZodiacOf(date, date.month() <= March ? source.LunarOf(date) : std::nullopt);

  const int selected = static_cast<int>(static_cast<unsigned>(date.day()));
  const year_month first = date.year() / date.month();
  // c_encoding is 0 for Sunday to 6 for Saturday, so a month starting on Saturday puts day 1 in
  // cell 7 and day 31 in cell 37.
  view.firstCell = static_cast<int>(weekday{sys_days{first / 1}}.c_encoding()) + 1;
  const int length = DaysInMonthOf(date);

  for (int k = 1; k <= length; ++k) {
    const Date s = first / day{static_cast<unsigned>(k)};
    const int cell = CellOfDay(view.firstCell, k);
    DayCell& c = view.cells[static_cast<std::size_t>(cell - 1)];
    c.day = k;

    // Each later non-empty text below replaces the one set before it, so the order of these steps
    // is the precedence of the lunar line.
    const std::optional<LunarDate> lunar = source.LunarOf(s);
    const int code = lunar ? lunar->code() : 0;
    if (LunarDayOfCode(code) == 1) {
      c.text = LunarMonthNameOfCode(code);
      c.colour = kLunarMonthColour;
    } else {
      c.text = LunarDayNameOfCode(code);
      c.colour = kLunarDayColour;
    }
    if (std::string holiday = HolidayOf(k, date); !holiday.empty()) {
      c.text = std::move(holiday);
      c.colour = kFestivalColour;
    }
    if (std::string term = source.SolarTermOf(s); !term.empty()) {
      c.text = std::move(term);
      c.colour = kSolarTermColour;
    }
    if (std::string festival =
            LunarFestivalOf(s, lunar, [&] { return source.LunarOf(Date{sys_days{s} + days{1}}); });
        !festival.empty()) {
      c.text = std::move(festival);
      c.colour = kFestivalColour;
    }
    // A selected day outside 1..length never matches, leaving markedCell at 0 and starSign empty.
    if (k == selected) {
      view.markedCell = cell;
      view.starSign = ConstellationOfDay(selected, s);
    }
    c.visible = true;
  }
  return view;
}

}  // namespace tongshu::calendar
