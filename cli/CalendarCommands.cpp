// lunar and month: the calendar engine and the month builder the perpetual
// calendar window fills its grid from.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>

#include "almanac/HuangdaoLookup.h"
#include "calendar/CalendarAnnotations.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarToSolar.h"
#include "calendar/MonthBuilder.h"
#include "cli/Commands.h"
#include "cli/Dates.h"
#include "cli/HolidayFile.h"
#include "cli/Json.h"
#include "cli/LunarSource.h"
#include "numerology/NumberText.h"

namespace tongshu::cli {
namespace {

using calendar::Date;

// Keeps the low 24 bits and writes them as upper-case #RRGGBB: 0x12FF0080 gives #FF0080. The
// 8-byte buffer fits the '#', six digits and the terminator.
std::string ColourText(std::uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
  return buf;
}

// Appends one day's line, text or JSON, always ending in a newline. Every lunar column comes from
// the single LunarOf lookup. When that is empty, the code is 0 and the zodiac stays empty.
void AppendLunarLine(std::string& buffer, const Date& date, const calendar::Holidays& holidays, bool json,
                     LunarSource& source) {
  const std::optional<calendar::LunarDate> lunar = source.LunarOf(date);
  const int code = lunar ? lunar->code() : 0;
  const unsigned dayOfMonth = static_cast<unsigned>(date.day());
  const std::string dateText = IsoDate(date);
  const calendar::PublicHoliday* publicHoliday = holidays.find(std::chrono::sys_days{date});
  // Only a listed public holiday gives a mark, its kind (休 or 班 per the help). Every other day
  // gets an empty field.
  const std::string_view offOrWork = publicHoliday ? std::string_view(publicHoliday->kind) : std::string_view();
  const std::string codeText = std::to_string(code);
  const std::string month = calendar::LunarMonthNameOfCode(code);
  const std::string day = calendar::LunarDayNameOfCode(code);
  // The zodiac year is a lunar year: outside the calendar's range it is not
  // known, and the column stays empty like the other lunar ones.
  const std::string zodiac = lunar ? calendar::ZodiacOf(date, lunar) : std::string();
  const std::string term = source.SolarTermOf(date);
  // The next day's lunar date is passed as a callback, so it is looked up only if LunarFestivalOf
  // calls it. This lets a festival depend on the day that follows.
  const std::string lunarFestival = calendar::LunarFestivalOf(
      date, lunar, [&] { return source.LunarOf(Date{std::chrono::sys_days{date} + std::chrono::days{1}}); });
  // This is the Gregorian festival column, separate from the public-holiday mark above.
  const std::string holiday = calendar::HolidayOf(static_cast<int>(dayOfMonth), date);
  const std::string starSign = calendar::ConstellationOf(date);
  if (json) {
    buffer += JsonObject()
                  .addString("date", dateText)
                  .addInt("code", code)
                  .addString("month", month)
                  .addString("day", day)
                  .addString("zodiac", zodiac)
                  .addString("solarTerm", term)
                  .addString("lunarFestival", lunarFestival)
                  .addString("holiday", holiday)
                  .addString("starSign", starSign)
                  .addString("publicHoliday", offOrWork)
                  .str();
  } else {
    // The ten fields go out in a fixed order, each followed by a tab and empty ones included, so
    // every text line has the same columns.
    for (const std::string_view field :
         {std::string_view(dateText), std::string_view(codeText), std::string_view(month),
          std::string_view(day), std::string_view(zodiac), std::string_view(term),
          std::string_view(lunarFestival), std::string_view(holiday), std::string_view(starSign), offOrWork}) {
      buffer.append(field);
      buffer.push_back('\t');
    }
    // Drops the tab after the last field.
    buffer.pop_back();
  }
  buffer.push_back('\n');
}

}  // namespace

// Accepts exactly three shapes: nothing (today), one DATE, or both --from and --to with no DATE.
// Only one of --from and --to, or a DATE with either, is refused.
int LunarCommand(const CommandLine& line, Context& ctx) {
  DateRange range;
  if (line.positional.empty() && !line.value("from") && !line.value("to")) {
    range = OrderedRange(ctx.today, ctx.today);
  } else if (line.positional.size() == 1 && !line.value("from") && !line.value("to")) {
    const Date date = ParseDateArgument(line.positional.front());
    range = OrderedRange(date, date);
  } else if (line.positional.empty() && line.value("from") && line.value("to")) {
    range = RangeOptions("lunar", line);
  } else {
    throw InputError(
        "tongshu-cli lunar: give one DATE, --from DATE and --to DATE, or nothing for today (see tongshu-cli lunar "
        "--help)");
  }
  // Holidays are loaded once for the whole range. Years they do not cover are named on stderr, so
  // stdout carries only day lines.
  const calendar::Holidays holidays = LoadOverlaidHolidays(ctx.dataDir);
  if (const std::string note = UncoveredNote(holidays, range.first, range.last); !note.empty()) ctx.err << note << '\n';

  using std::chrono::sys_days, std::chrono::year;
  // The computed note appears once if the range overlaps the computed years on either side of the
  // tables. Before: it starts before the first table year but reaches kFirstComputed. After: it
  // ends after the last table year but starts by the end of kLastComputed.
  const bool computedBefore = range.first < sys_days{year{calendar::kFirstYear} / 1 / 1} &&
                              range.last >= sys_days{year{LunarSource::kFirstComputed} / 1 / 1};
  const bool computedAfter = range.last > sys_days{year{calendar::kLastYear} / 12 / 31} &&
                             range.first <= sys_days{year{LunarSource::kLastComputed} / 12 / 31};
  if (computedBefore || computedAfter)
    ctx.err << "tongshu-cli: " << kComputedNote << '\n';

  // Written in large blocks: a whole 150-year range is some 55,000 lines.
  LunarSource source;
  std::string buffer;
  // With 128 KiB reserved and a flush at 64 KiB, the line that crosses the threshold still fits
  // without a reallocation, unless that line alone exceeds 64 KiB.
  buffer.reserve(1 << 17);
  // Both ends are included, so a one-day range runs once.
  for (std::chrono::sys_days d = range.first; d <= range.last; d += std::chrono::days{1}) {
    AppendLunarLine(buffer, Date{d}, holidays, line.json, source);
    if (buffer.size() >= (1 << 16)) {
      ctx.out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      buffer.clear();
    }
  }
  // Writes whatever follows the last full block, possibly nothing.
  ctx.out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  return kExitOk;
}

namespace {

// --day replaces defaultDay and must be 1 to 31 whatever the month. FitDate builds the marked
// date, and the help says a day past the month's end marks the last day: 2023-02 with --day 31
// marks the 28th. The note goes to stderr when that date lies in the computed years.
int ShowMonth(const CommandLine& line, Context& ctx, std::chrono::year_month shown, int defaultDay) {
  int day = defaultDay;
  if (const auto dayText = line.value("day")) {
    const std::int64_t d = numerology::StrToInt64(*dayText);
    if (d < 1 || d > 31) throw InputError(std::string(almanac::kInvalidDateMessage));
    day = static_cast<int>(d);
  }
  const Date date = calendar::FitDate(static_cast<int>(shown.year()), static_cast<int>(static_cast<unsigned>(shown.month())), day);
  LunarSource source;
  if (LunarSource::Computed(date))
    ctx.err << "tongshu-cli: " << kComputedNote << '\n';
  const calendar::MonthView view = calendar::BuildMonth(date, source);
  // The day is read back from the fitted date, so both outputs report the day actually marked, not
  // the one asked for.
  const int markedDay = static_cast<int>(static_cast<unsigned>(date.day()));

  char monthText[16];
  std::snprintf(monthText, sizeof monthText, "%04d-%02d", view.year, view.month);
  if (line.json) {
    std::vector<std::string> cells;
    // Output cells are numbered from 1 while the array is indexed from 0.
    for (int i = 1; i <= calendar::kMonthCells; ++i) {
      const calendar::DayCell& c = view.cells[static_cast<std::size_t>(i - 1)];
      cells.push_back(JsonObject()
                          .addInt("cell", i)
                          .addBool("visible", c.visible)
                          .addInt("day", c.day)
                          .addString("text", c.text)
                          .addString("colour", ColourText(c.colour))
                          .str());
    }
    ctx.out << JsonObject()
                   .addInt("year", view.year)
                   .addInt("month", view.month)
                   .addInt("day", markedDay)
                   .addInt("firstCell", view.firstCell)
                   .addInt("markedCell", view.markedCell)
                   .addString("zodiac", view.zodiac)
                   .addString("starSign", view.starSign)
                   .addRaw("cells", JsonArray(cells))
                   .str()
            << '\n';
    return kExitOk;
  }
  // The header line comes first: the month, the marked day, its cell, the zodiac and the star
  // sign.
  WriteFields(ctx.out, {monthText, std::to_string(markedDay), std::to_string(view.markedCell), view.zodiac,
                        view.starSign});
  for (int i = 1; i <= calendar::kMonthCells; ++i) {
    const calendar::DayCell& c = view.cells[static_cast<std::size_t>(i - 1)];
    if (c.visible) {
      WriteFields(ctx.out, {std::to_string(i), std::to_string(c.day), c.text, ColourText(c.colour)});
    } else {
      // A cell outside the month keeps its number and three empty fields, so every cell line has
      // four columns.
      WriteFields(ctx.out, {std::to_string(i), "", "", ""});
    }
  }
  return kExitOk;
}

}  // namespace

int MonthCommand(const CommandLine& line, Context& ctx) {
  if (line.positional.empty()) {
    // This month, with today marked, unless a day is asked for.
    const int today = static_cast<int>(static_cast<unsigned>(ctx.today.day()));
    // Without YYYY-MM, today's day is only the default mark, and --day still replaces it inside
    // ShowMonth.
    return ShowMonth(line, ctx, ctx.today.year() / ctx.today.month(), today);
  }
  RequirePositional("month", line, 1);
  const auto ym = calendar::ParseYearMonthText(almanac::TrimLow(line.positional.front()));
  if (!ym) throw InputError(std::string(almanac::kInvalidDateMessage));
  // With an explicit month the mark defaults to day 1.
  return ShowMonth(line, ctx, *ym, 1);
}

int SolarCommand(const CommandLine& line, Context& ctx) {
  RequirePositional("solar", line, 1);
  const std::string_view given = almanac::TrimLow(line.positional.front());
  // Text that fails to parse is tried once more in the simplified form ctx.Simplified gives, when
  // it gives one, so traditional characters are accepted too.
  auto written = calendar::ParseWrittenLunarDate(given);
  if (!written)
    if (const auto simplified = ctx.Simplified(given)) written = calendar::ParseWrittenLunarDate(*simplified);
  if (!written)
    throw InputError("tongshu-cli solar: '" + std::string(given) +
                     "' is not a lunar date such as 2027-8-15, 2033-闰11-1 or 2027年八月十五 (see tongshu-cli solar "
                     "--help)");
  // Without a year: the lunar year of today.
  LunarSource source;
  // Without a year, today's lunar year is used. If that is unknown it becomes 0, below the range
  // the help gives, and ends in the range error below.
  const int lunarYear = written->year ? *written->year : source.LunarYearOf(ctx.today).value_or(0);
  const calendar::LunarDate& lunar = written->date;
  const std::string yearText = std::to_string(lunarYear) + "年";
  std::optional<Date> date;
  int length = 0;
  // kLastYear itself is excluded, so only lunar years lying wholly inside the tables take this
  // branch; the help puts them at 1901-2049.
  if (lunarYear >= calendar::kFirstYear && lunarYear < calendar::kLastYear) {
    // Wholly inside the tables.
    length = calendar::LunarMonthLength(lunarYear, lunar.month, lunar.leap);
    date = calendar::SolarOf(lunarYear, lunar);
  } else if (lunarYear >= LunarSource::kFirstComputed && lunarYear < LunarSource::kLastComputed) {
    // The month's first day plus day - 1: day 15 of a month starting on the 2nd of a Gregorian
    // month lands on the 16th. A month the source lacks leaves length at 0, and a day past length
    // leaves date empty.
    if (const auto month = source.MonthOf(lunarYear, lunar.month, lunar.leap)) {
      length = month->length;
      if (lunar.day <= length) date = Date{month->first + std::chrono::days{lunar.day - 1}};
    }
    // The note is printed whether or not the date turns out to exist.
    ctx.err << "tongshu-cli: " << kComputedNote << '\n';
  } else {
    // kLastComputed is exclusive, so the message names kLastComputed - 1, the last year accepted.
    throw InputError("农历年份超出计算的范围（" + std::to_string(LunarSource::kFirstComputed) + " 至 " +
                     std::to_string(LunarSource::kLastComputed - 1) + "）!");
  }
  // Length 0 means the year lacks the month. Otherwise the day lies past the month's end, as with
  // 三十 in a 29-day month, and the message gives the month's length.
  if (!date) {
    // Every year has its twelve ordinary months: only a leap month is missing.
    if (length == 0) throw InputError(yearText + "没有" + calendar::LunarMonthText(lunar) + "!");
    throw InputError(yearText + calendar::LunarMonthText(lunar) + "只有" + std::to_string(length) + "天，没有" +
                     std::string(calendar::kLunarDayNames[static_cast<std::size_t>(lunar.day)]) + "!");
  }
  if (line.json) {
    ctx.out << JsonObject()
                   .addInt("lunarYear", lunarYear)
                   .addInt("month", lunar.month)
                   .addInt("day", lunar.day)
                   .addBool("leap", lunar.leap)
                   .addString("date", IsoDate(*date))
                   .str()
            << '\n';
  } else {
    ctx.out << IsoDate(*date) << '\n';
  }
  return kExitOk;
}

}  // namespace tongshu::cli
