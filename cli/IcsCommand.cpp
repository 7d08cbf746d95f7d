// ics: solar terms, festivals, lunar dates, public holidays, the almanac's
// 宜 and 忌 and lunar birthdays of a range as an iCalendar file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "almanac/HuangdaoLookup.h"
#include "calendar/CalendarAnnotations.h"
#include "calendar/LunarBirthday.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarToSolar.h"
#include "cli/AlmanacRows.h"
#include "cli/Commands.h"
#include "cli/Dates.h"
#include "cli/HolidayFile.h"
#include "cli/ICalendar.h"
#include "cli/LunarSource.h"
#include "text/ChineseScript.h"

namespace tongshu::cli {
namespace {

using std::chrono::days;
using std::chrono::sys_days;

constexpr std::string_view kCalendarName = "吉星通书";
constexpr std::string_view kDefaultWith = "terms,festivals,holidays";

struct Parts {
  bool terms = false, festivals = false, lunar = false, holidays = false, almanac = false;
};

// Splits the list at commas, and every item must be a known name. An empty item, as from a
// trailing comma or an empty list, is therefore refused; a repeated name just sets its flag again.
Parts ParseWith(std::string_view list) {
  Parts parts;
  const std::pair<std::string_view, bool Parts::*> names[] = {{"terms", &Parts::terms},
                                                              {"festivals", &Parts::festivals},
                                                              {"lunar", &Parts::lunar},
                                                              {"holidays", &Parts::holidays},
                                                              {"almanac", &Parts::almanac}};
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const auto* known = std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return n.first == item; });
    if (known == std::end(names))
      throw InputError("tongshu-cli ics: --with takes terms, festivals, lunar, holidays and almanac, not '" +
                       std::string(item) + "' (see tongshu-cli ics --help)");
    parts.*known->second = true;
    if (comma == std::string_view::npos) return parts;
    list.remove_prefix(comma + 1);
  }
}

struct Birthday {
  calendar::LunarDate date;
  std::string given;  // as the user typed it
  std::string name;
};

// The UID depends only on kind and day, so one event of a kind per day keeps UIDs unique and the
// same across runs.
std::string Uid(std::string_view kind, sys_days day) {
  return std::string(kind) + "-" + BasicDate(day) + "@tongshu-cli";
}

// FNV-1a: a short, fixed name for a birthday's UIDs.
std::string Fingerprint(std::string_view text) {
  // The 64-bit FNV-1a offset basis and prime. The hash is printed as 16 lowercase hex digits, and
  // the buffer's 17th byte holds the terminator.
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

// Why a birthday falls where it does, when a rule moved it.
std::string BirthdayNote(const calendar::LunarDate& birthday, const calendar::BirthdayDay& day) {
  std::string note;
  // Both notes can apply, joined by "；". An empty note means the birthday fell on its own date
  // that year.
  if (day.ordinaryMonth)
    note = "这一年没有" + calendar::LunarMonthText(birthday) + "，按" + calendar::LunarDateText(day.date) + "过";
  if (day.shortMonth) note += std::string(note.empty() ? "" : "；") + "这个月只有二十九天，按廿九过";
  return note;
}

// --birthday and --name are paired by position: the i-th of each belong together, so their counts
// must match.
std::vector<Birthday> Birthdays(const CommandLine& line, const Context& ctx) {
  const std::vector<std::string> givenDates = line.all("birthday");
  const std::vector<std::string> names = line.all("name");
  if (givenDates.size() != names.size())
    throw InputError("tongshu-cli ics: every --birthday needs its --name (see tongshu-cli ics --help)");
  std::vector<Birthday> birthdays;
  for (std::size_t i = 0; i < givenDates.size(); ++i) {
    // M-D or as spoken (三月初五, 闰六月三十); a birthday has no year.
    const std::string_view given = almanac::TrimLow(givenDates[i]);
    std::optional<calendar::LunarDate> date = calendar::ParseLunarDateText(given);
    // A written date that carries a year is not taken, since a birthday repeats every year. The
    // M-D form is tried first.
    if (const auto spoken = calendar::ParseWrittenLunarDate(given); !date && spoken && !spoken->year) date = spoken->date;
    // Only when both parsers fail is the text converted from traditional characters and the
    // written form tried once more.
    if (const auto simplified = date ? std::nullopt : ctx.Simplified(given))
      if (const auto spoken = calendar::ParseWrittenLunarDate(*simplified); spoken && !spoken->year) date = spoken->date;
    if (!date)
      throw InputError("农历生日应写作 月-日、闰月-日 或 三月初五、闰六月三十（如 3-5、闰4-5），不是“" + givenDates[i] +
                       "”!");
    RequireUtf8(names[i]);
    const std::string_view name = almanac::TrimLow(names[i]);
    if (name.empty()) throw InputError("请输入生日的名字!");
    // The same person's same birthday given twice is one event, not two with one UID.
    const bool again = std::any_of(birthdays.begin(), birthdays.end(),
                                   [&](const Birthday& b) { return b.date == *date && b.name == name; });
    // For a duplicate, the first given text is kept. The same name with a different date is a
    // separate birthday.
    if (!again) birthdays.push_back({*date, givenDates[i], std::string(name)});
  }
  return birthdays;
}

void AddDayEvents(std::vector<AllDayEvent>& events, sys_days day, const Parts& parts, const calendar::Holidays* holidays,
                  LunarSource& source) {
  const Date date{day};
  // Looked up once per day and shared by the festival check and the lunar event.
  const std::optional<calendar::LunarDate> lunar = source.LunarOf(date);
  if (parts.terms) {
    if (std::string term = source.SolarTermOf(date); !term.empty())
      events.push_back({day, Uid("term", day), std::move(term), "", "节气"});
  }
  if (parts.festivals) {
    // The next day's lunar date is passed as a callback, so it is computed only if LunarFestivalOf
    // asks for it.
    if (std::string festival =
            calendar::LunarFestivalOf(date, lunar, [&] { return source.LunarOf(Date{day + days{1}}); });
        !festival.empty())
      events.push_back({day, Uid("lunar-festival", day), std::move(festival), "", "节日"});
    if (std::string festival = calendar::HolidayOf(static_cast<int>(static_cast<unsigned>(date.day())), date);
        !festival.empty())
      events.push_back({day, Uid("festival", day), std::move(festival), "", "节日"});
  }
  // "正月初一", "闰四月初一"; empty where there is no lunar date.
  if (parts.lunar)
    events.push_back({day, Uid("lunar", day), lunar ? calendar::LunarDateText(*lunar) : std::string(), "", "农历"});
  // holidays is null when the holidays part was not requested.
  if (holidays) {
    if (const calendar::PublicHoliday* h = holidays->find(day)) {
      // A day of kind "休" is described as a statutory day off, and any other kind as make-up work.
      const bool off = h->kind == "休";
      events.push_back({day, Uid("holiday", day), h->name + " " + h->kind, off ? "法定节假日" : "调休上班", "节假日"});
    }
  }
}

}  // namespace

int IcsCommand(const CommandLine& line, Context& ctx) {
  if (!line.positional.empty())
    throw InputError("tongshu-cli ics: takes no argument, only options (see tongshu-cli ics --help)");
  const DateRange range = RangeOptions("ics", line);
  const Parts parts = ParseWith(line.value("with").value_or(std::string(kDefaultWith)));
  // The almanac is the bundled table's; the calendar is also computed.
  if (parts.almanac) {
    // With the almanac part, the range must lie within the bundled table; without it, only the
    // computed span bounds it.
    RequireDataRange(range);
  } else if (range.first < sys_days{std::chrono::year{LunarSource::kFirstComputed} / 1 / 1} ||
             range.last > sys_days{std::chrono::year{LunarSource::kLastComputed} / 12 / 31}) {
    throw InputError("日期超出计算的范围（" + std::to_string(LunarSource::kFirstComputed) + "-01-01 至 " +
                     std::to_string(LunarSource::kLastComputed) + "-12-31）!");
  }
  // The note on computed data is written when either end of the range is computed, or when the
  // range runs past both ends of the tabled years.
  if (LunarSource::Computed(Date{range.first}) || LunarSource::Computed(Date{range.last}) ||
      (range.first < sys_days{std::chrono::year{calendar::kFirstYear} / 1 / 1} &&
       range.last > sys_days{std::chrono::year{calendar::kLastYear} / 12 / 31}))
    ctx.err << "tongshu-cli: " << kComputedNote << '\n';
  const std::vector<Birthday> birthdays = Birthdays(line, ctx);

  std::optional<calendar::Holidays> holidays;
  if (parts.holidays) {
    holidays = LoadOverlaidHolidays(ctx.dataDir);
    if (const std::string note = UncoveredNote(*holidays, range.first, range.last); !note.empty())
      ctx.err << note << '\n';
  }

  LunarSource source;
  std::vector<AllDayEvent> events;
  // Day events are added in date order. Almanac and birthday events for the whole range follow,
  // and the stable sort below interleaves them by day.
  for (sys_days day = range.first; day <= range.last; day += days{1})
    AddDayEvents(events, day, parts, holidays ? &*holidays : nullptr, source);
  if (parts.almanac) {
    ForEachAlmanacDay(ctx.database, ctx.dataDir, range, [&](sys_days day, const almanac::AlmanacDayTexts& row) {
      // The day star and day officer for the summary come from the row's overview text, and the 宜
      // and 忌 lists form a two-line description.
      const almanac::HuangdaoOverview o = almanac::ParseOverview(row.nn);
      events.push_back({day, Uid("almanac", day), "黄历 " + std::string(o.dayStar) + " " + std::string(o.officer),
                        "宜：" + std::string(almanac::TrimLow(row.yi)) + "\n忌：" +
                            std::string(almanac::TrimLow(row.ji)),
                        "黄历"});
    });
  }
  for (const Birthday& b : birthdays) {
    const std::string dateText = calendar::LunarDateText(b.date);
    // The kind hashes name and date text joined by a unit-separator byte, so "ab"+"c" and "a"+"bc"
    // differ. The same birthday gets the same UIDs on every run.
    const std::string kind = "birthday-" + Fingerprint(b.name + '\x1f' + dateText);
    for (const calendar::BirthdayDay& d : calendar::LunarBirthdaysIn(
             b.date, range.first, range.last, [&](sys_days day) { return source.LunarOf(Date{day}); }))
      events.push_back({d.day, Uid(kind, d.day), b.name + "生日（农历" + dateText + "）",
                        BirthdayNote(b.date, d), "生日"});
  }
  // By day; within a day in the order the parts were added.
  std::stable_sort(events.begin(), events.end(),
                   [](const AllDayEvent& a, const AllDayEvent& b) { return a.day < b.day; });
  // Converted before the lines are folded, so a fold never splits a phrase;
  // UIDs stay as they are, so a feed keeps its events in either script.
  std::string name(kCalendarName);
  // Only the calendar name, summary, description and category are converted; dates and UIDs are
  // left as they are.
  if (line.traditional) {
    const auto traditional = [&](std::string& text) { text = ctx.script->ToTraditional(text); };
    traditional(name);
    for (AllDayEvent& e : events) {
      traditional(e.summary);
      traditional(e.description);
      traditional(e.category);
    }
  }
  // The whole calendar is built in memory first, then written in one call.
  const std::string text = CalendarText(name, events);
  ctx.out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return kExitOk;
}

}  // namespace tongshu::cli
