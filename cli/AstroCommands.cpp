// Commands computed from the sky rather than read from the bundled tables.
#include <charconv>
#include <chrono>
#include <cstdio>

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

constexpr std::chrono::hours kBeijing{8};

// "YYYY-MM-DD HH:MM:SS" in Beijing time.
std::string BeijingTime(astro::JulianDay ut) {
  const std::chrono::sys_seconds t = astro::ToSysSeconds(ut) + kBeijing;
  const std::chrono::sys_days day = std::chrono::floor<std::chrono::days>(t);
  const std::chrono::year_month_day date{day};
  const std::chrono::hh_mm_ss<std::chrono::seconds> time{t - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return text;
}

int YearArgument(std::string_view text) {
  text = TrimLow(text);
  int year = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || !IsAsciiDigit(text.front()))
    throw InputError("tongshu-cli terms: '" + std::string(text) + "' is not a year (see tongshu-cli terms --help)");
  if (year < kFirstTermYear || year > kLastTermYear)
    throw InputError("年份超出计算的范围（" + std::to_string(kFirstTermYear) + " 至 " +
                     std::to_string(kLastTermYear) + "）!");
  return year;
}

}  // namespace

int TermsCommand(const CommandLine& line, Context& ctx) {
  if (line.positional.size() > 1)
    throw InputError("tongshu-cli terms: give one YEAR, or nothing for this year (see tongshu-cli terms --help)");
  const int year = line.positional.empty() ? static_cast<int>(ctx.today.year()) : YearArgument(line.positional[0]);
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
