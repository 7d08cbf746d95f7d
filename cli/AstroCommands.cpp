// Commands computed from the sky rather than read from the bundled tables.
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "astro/ChinaTime.h"
#include "astro/FourPillars.h"
#include "astro/Moments.h"
#include "calendar/CalendarAnnotations.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "text/AsciiText.h"

namespace tongshu::cli {
namespace {

// The years the engine vouches for: ERFA's orbit of the Earth keeps its
// arc-second accuracy there, and ΔT is a model rather than a guess.
constexpr int kFirstTermYear = 1000;
constexpr int kLastTermYear = 3000;

// A fixed eight hours with no summer time. BeijingTime adds it to a UT instant to get a Beijing
// reading, and ClockText and BaziCommand add it or take it off to move between instants and clock
// readings.
constexpr std::chrono::hours kBeijing{8};

// "YYYY-MM-DD HH:MM:SS" in Beijing time.
std::string BeijingTime(astro::JulianDay ut) {
  // Shifting the UT instant by eight hours and then flooring to whole days gives the Beijing
  // calendar day. Flooring, rather than truncating, keeps instants before 1970 on the right day.
  // For example, 2024-01-01 20:00:00 UT becomes 2024-01-02 04:00:00.
  const std::chrono::sys_seconds t = astro::ToSysSeconds(ut) + kBeijing;
  const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::year_month_day date{day};
  // What remains after the floored day is the time of day, so it always lies in [0, 24h).
  const std::chrono::hh_mm_ss<std::chrono::seconds> time{t - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

// Accepts only a run of ASCII digits that from_chars consumes entirely, then checks the engine's
// range. from_chars would take a leading minus, so the first-character test refuses "-5". "2024x"
// fails because end stops before the x. Empty text fails the empty() test. Digits too many for int
// come back as an error from from_chars.
int YearArgument(std::string_view text) {
  text = TrimLow(text);
  int year = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || !IsAsciiDigit(text.front()))
    throw InputError("tongshu-cli terms: '" + std::string(text) + "' is not a year (see tongshu-cli terms --help)");
  // A syntax failure gets the English message above, while a year outside 1000..3000 (both ends
  // included) gets the Chinese one.
  if (year < kFirstTermYear || year > kLastTermYear)
    throw InputError("年份超出计算的范围（" + std::to_string(kFirstTermYear) + " 至 " +
                     std::to_string(kLastTermYear) + "）!");
  return year;
}

// "YYYY-MM-DD HH:MM:SS" of a clock reading.
std::string ClockText(std::chrono::local_seconds clock) {
  // Taking the eight hours off turns the reading into the instant that BeijingTime adds them back
  // to. The result is the reading itself, formatted exactly like every other moment.
  return BeijingTime(astro::FromSysSeconds(std::chrono::sys_seconds{clock.time_since_epoch()} - kBeijing));
}

// A number of the command line: the whole text, nothing else.
std::optional<double> NumberArgument(std::string_view text) {
  text = TrimLow(text);
  // from_chars for floating point takes no leading plus sign, so one is dropped here: "+5.5"
  // parses as 5.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also accepts inf and nan, and isfinite refuses them, so BaziCommand's range checks
  // only see real numbers. Text left after the number, such as "8h", also gives no value.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS" (a T in place of the blank).
std::optional<std::chrono::local_seconds> ClockArgument(std::string_view text) {
  text = TrimLow(text);
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
  char sep = 0;
  int used = 0;
  const std::string copy(text);
  // %c reads the single separator without skipping blanks, and %n records how many characters were
  // consumed. n counts the six conversions but not %n. "1990-05-10 12:00" gives n = 6, sep = ' '
  // and used = 16.
  const int n = std::sscanf(copy.c_str(), "%d-%u-%u%c%u:%u%n", &y, &mo, &d, &sep, &h, &mi, &used);
  if (n < 6 || (sep != ' ' && sep != 'T')) return std::nullopt;
  // Whatever follows HH:MM must be exactly ":SS". "12:00:30" leaves ":30" and sets s = 30, while
  // "12:00:30x" or "12:00x" fail the match or the length test.
  std::string_view rest = std::string_view(copy).substr(static_cast<std::size_t>(used));
  if (!rest.empty()) {
    int more = 0;
    if (std::sscanf(std::string(rest).c_str(), ":%u%n", &s, &more) != 1 || static_cast<std::size_t>(more) != rest.size())
      return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{mo}, std::chrono::day{d}};
  // ok() rejects impossible dates such as 2023-02-30 or month 0. The time fields are bounded by
  // hand, with seconds stopping at 59.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return std::chrono::local_days{date} + std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{s};
}

}  // namespace

// Options are all checked before the moment is parsed. The moment then becomes a UT instant, its
// Beijing year is range-checked, the clock that counts the day and hour is chosen, and the pillars
// are printed with the 节 before and after.
int BaziCommand(const CommandLine& line, Context& ctx) {
  using namespace std::chrono;
  if (line.positional.size() > 1)
    throw InputError("tongshu-cli bazi: give one \"YYYY-MM-DD HH:MM\", or nothing for now (see tongshu-cli bazi --help)");
  std::optional<double> offsetHours;
  // The --utc-offset value is fractional hours in [-12, 14]. Whether it was given also decides how
  // the moment is read and which label the standard time gets.
  if (const auto given = line.value("utc-offset")) {
    offsetHours = NumberArgument(*given);
    if (!offsetHours || *offsetHours < -12 || *offsetHours > 14)
      throw InputError("tongshu-cli bazi: --utc-offset takes hours from -12 to 14, such as 8, -5 or 5.5");
  }
  std::optional<double> longitude;
  if (const auto given = line.value("longitude")) {
    longitude = NumberArgument(*given);
    if (!longitude || *longitude < -180 || *longitude > 180)
      throw InputError("tongshu-cli bazi: --longitude takes degrees east from -180 to 180, such as 116.4");
  }
  // 23 is the default. Any value other than 0 or 23 is refused.
  astro::DayChange change = astro::DayChange::At23;
  if (const auto given = line.value("day-change")) {
    if (TrimLow(*given) == "0") change = astro::DayChange::AtMidnight;
    else if (TrimLow(*given) != "23")
      throw InputError("tongshu-cli bazi: --day-change takes 23 (the day turns with the 子 hour) or 0 (at midnight)");
  }

  // Hours become whole seconds by rounding: 5.5 gives 19800 s and -5 gives -18000 s. Without the
  // option it is Beijing's 8 hours.
  const seconds offset{offsetHours ? std::llround(*offsetHours * 3600) : 8 * 3600};
  sys_seconds instant;
  if (line.positional.empty()) {
    // Now is already an instant, so neither the offset nor the China clock applies to it.
    instant = ctx.now;
  } else {
    const auto clock = ClockArgument(line.positional.front());
    if (!clock)
      throw InputError("tongshu-cli bazi: '" + std::string(TrimLow(line.positional.front())) +
                       "' is not a moment such as \"1990-05-10 12:00\" (see tongshu-cli bazi --help)");
    // China's clock unless the offset is given: its summer time comes off.
    instant = offsetHours ? sys_seconds{clock->time_since_epoch() - offset} : astro::FromChinaClock(*clock);
  }
  // The range is checked on the Beijing calendar year of the instant, whatever offset the moment
  // was given in.
  const int beijingYear = static_cast<int>(year_month_day{floor<days>(instant + kBeijing)}.year());
  if (beijingYear < kFirstTermYear || beijingYear > kLastTermYear)
    throw InputError("年份超出计算的范围（" + std::to_string(kFirstTermYear) + " 至 " + std::to_string(kLastTermYear) +
                     "）!");

  // Standard time is the instant plus the given offset, or plus eight hours. For a China clock
  // reading in summer time, it differs from the typed reading by the shift FromChinaClock took
  // off.
  const local_seconds standard{instant.time_since_epoch() + (offsetHours ? offset : seconds{kBeijing})};
  // The day and hour are counted on this clock: true solar time at the
  // birthplace, or the standard time.
  const local_seconds counted = longitude ? astro::TrueSolarTime(instant, *longitude) : standard;
  // PillarsOf gets both values: the instant, at whose 节 moments the help says year and month turn,
  // and the counted clock for the day and hour.
  const astro::Pillars pillars = astro::PillarsOf(instant, counted, change);
  std::vector<std::string> names;
  for (const int cycle : pillars.cycle) names.push_back(astro::CycleName(cycle));
  // Entry 0 is printed as the 节 before and entry 1 as the 节 after.
  const std::array<astro::Jie, 2> jie = astro::JieAround(instant);
  const auto jieName = [&](int i) { return std::string(calendar::kSolarTermNames[static_cast<std::size_t>(jie[i].index)]); };
  const std::string standardText = ClockText(standard);
  if (line.json) {
    JsonObject object;
    object.addRaw("pillars", JsonStringArray(names)).addString("standard_time", standardText);
    if (longitude) object.addString("solar_time", ClockText(counted));
    object.addRaw("jie_before", JsonObject().addString("name", jieName(0)).addString("moment", BeijingTime(jie[0].moment)).str())
        .addRaw("jie_after", JsonObject().addString("name", jieName(1)).addString("moment", BeijingTime(jie[1].moment)).str());
    ctx.out << object.str() << '\n';
    return kExitOk;
  }
  ctx.out << names[0] << ' ' << names[1] << ' ' << names[2] << ' ' << names[3] << '\n';
  // The label says Beijing time only without --utc-offset, since otherwise the standard time is
  // that of the given offset.
  ctx.out << (offsetHours ? "标准时间\t" : "北京时间\t") << standardText << '\n';
  if (longitude) ctx.out << "真太阳时\t" << ClockText(counted) << '\n';
  ctx.out << "节\t" << jieName(0) << '\t' << BeijingTime(jie[0].moment) << '\t' << jieName(1) << '\t'
          << BeijingTime(jie[1].moment) << '\n';
  return kExitOk;
}

int TermsCommand(const CommandLine& line, Context& ctx) {
  if (line.positional.size() > 1)
    throw InputError("tongshu-cli terms: give one YEAR, or nothing for this year (see tongshu-cli terms --help)");
  // Without an argument the year is today's Gregorian year.
  const int year = line.positional.empty() ? static_cast<int>(ctx.today.year()) : YearArgument(line.positional[0]);
  // Term numbers 1 to 24 index both SolarTermMoment and the names table, so entry 0 of the table
  // is not used here. The help says the terms come out in time order.
  for (int index = 1; index <= 24; ++index) {
    const std::string moment = BeijingTime(astro::SolarTermMoment(year, index));
    const std::string_view name = calendar::kSolarTermNames[static_cast<std::size_t>(index)];
    if (line.json) {
      ctx.out << JsonObject()
                     .addString("moment", moment)
                     .addString("name", name)
                     .addInt("longitude", (285 + 15 * (index - 1)) % 360)
                     .str()
              << '\n';
    } else {
      ctx.out << moment << '\t' << name << '\n';
    }
  }
  return kExitOk;
}

}  // namespace tongshu::cli
