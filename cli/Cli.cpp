/*
 * Dispatches a command line to one row of a fixed command table and turns every outcome into an
 * exit status. Run wraps the error stream so messages are converted to the locale's character set
 * (and to traditional characters when the arguments ask). It handles the top-level forms: no
 * arguments, --version and help. It passes anything else to RunCommand for the row whose name
 * matches. RunCommand parses the options that row allows, prints its help or refuses options it
 * has no use for, gathers the output stream, data directory, database and a clock reading into a
 * Context, and runs the command. Any exception thrown below ends in Run's handlers, each mapped to
 * a status.
 */
#include "cli/Cli.h"

#include <array>
#include <exception>
#include <memory>
#include <new>
#include <sstream>
#include <vector>

#include "cli/Commands.h"
#include "cli/TextOutput.h"
#include "db/Database.h"
#include "db/MdbDatabase.h"
#include "numerology/NumberText.h"
#include "services/Clock.h"
#include "text/ChineseScript.h"
#include "text/LocaleText.h"

namespace tongshu::cli {
namespace {

// The four bools default to a command that has JSON output, reads data files and writes Chinese
// text, with no fixed UTF-8 format. RunCommand refuses --json, --data-dir or --traditional where
// the matching bool is false, and CommonOptions lists only the options whose bool is true.
struct Command {
  std::string_view name;
  // Option names without the leading dashes (from for --from), handed to ParseCommandLine together
  // with flagOptions.
  std::span<const std::string_view> valueOptions;
  std::string_view help;
  int (*run)(const CommandLine&, Context&);
  std::span<const std::string_view> flagOptions = {};
  std::string (*moreHelp)() = nullptr;  // help made from a table
  bool json = true;                      // has a JSON form of its output
  bool data = true;                      // reads data files (--data-dir)
  bool chinese = true;                   // writes Chinese text (--traditional)
  bool utf8Format = false;               // its output is a UTF-8 format, whatever the locale
};

// A command with no value options passes an empty span in its row instead of one of these arrays.
constexpr std::array<std::string_view, 2> kLunarOptions{"from", "to"};
constexpr std::array<std::string_view, 3> kJiriOptions{"from", "to", "zodiac"};
constexpr std::array<std::string_view, 1> kJiriFlags{"weekend"};
constexpr std::array<std::string_view, 5> kIcsOptions{"from", "to", "with", "birthday", "name"};
constexpr std::array<std::string_view, 1> kMonthOptions{"day"};
constexpr std::array<std::string_view, 2> kPinyinOptions{"flags", "max"};
constexpr std::array<std::string_view, 1> kHolidaysFlags{"dry-run"};

// The options every command shares, as far as it has a use for them.
std::string CommonOptions(bool json, bool data, bool chinese) {
  // The help line is always present, and the others follow the command's bools. pinyin, whose
  // bools are true, false, false, lists only --json and the help.
  std::string text = "\nOptions:\n";
  if (json) text += "  --json           one JSON object per line instead of text\n";
  if (chinese) text += "  --traditional    traditional characters (辰龍, 春節) instead of simplified\n";
  if (data) text += "  --data-dir DIR   directory of the data files (default: the executable's)\n";
  return text + "  -h, --help       this help\n";
}

constexpr std::string_view kLunarHelp =
    "Usage: tongshu-cli lunar [DATE]\n"
    "       tongshu-cli lunar --from DATE --to DATE\n"
    "\n"
    "One line per day, tab-separated, empty fields kept: the date, the lunar\n"
    "date code (month * 100 + day, negative in a leap month, 0 before 1000 and\n"
    "after 3000), the lunar month name, the lunar day name, the zodiac year, the\n"
    "solar term, the lunar festival, the Gregorian festival, the star sign, and\n"
    "the public-holiday mark of mainland China: 休 a statutory holiday, 班 a\n"
    "working day on a weekend (holidays.tsv with the years imported by\n"
    "holidays import over it; years neither covers are named once on stderr).\n"
    "Without a date: today. 1901-2050 come from the bundled tables, as in the\n"
    "windows; the lunar dates and solar terms of 1000-1900 and 2051-3000 are\n"
    "computed from the sky by the rules of GB/T 33661-2017 (said once on\n"
    "stderr). DATE is Y-M-D (year 1 to 9999, e.g. 2012-05-21 or 2012-5-21).\n";

// The text ends with a heading. The jiri row supplies EverydayWordsHelp as moreHelp, which
// RunCommand prints right after it.
constexpr std::string_view kJiriHelp =
    "Usage: tongshu-cli jiri ACTIVITY --from DATE --to DATE [--zodiac ANIMAL] [--weekend]\n"
    "\n"
    "The good days for an activity, from table huangdao of KorBirth.dll (read\n"
    "once): a day qualifies when its 宜 list holds the activity and its 忌 list\n"
    "holds none of its words. ACTIVITY is a word of the almanac's lists (嫁娶,\n"
    "移徙, 入宅, 开市, 动土, 出行, 祭祀, ...) or one of the everyday words below.\n"
    "--zodiac ANIMAL (虎 or 寅虎) drops the days that clash (冲) with it; give\n"
    "both of a couple's animals as --zodiac 虎 --zodiac 马 or --zodiac 虎,马;\n"
    "--weekend keeps Saturdays and Sundays only. Dates from 1901-01-01 to\n"
    "2050-12-31. One line per day, by date, tab-separated: the date, the\n"
    "weekday, the lunar date, the day's 黄道/黑道 star, the 建除 officer, the\n"
    "冲煞 text and the matched words. No such day: status 1 and one line on\n"
    "stderr.\n"
    "\n"
    "Everyday words:\n";

constexpr std::string_view kIcsHelp =
    "Usage: tongshu-cli ics --from DATE --to DATE [--with LIST] [--birthday [闰]M-D --name TEXT]...\n"
    "\n"
    "An iCalendar file (RFC 5545) on stdout, one all-day event per item. LIST\n"
    "is comma-separated (default terms,festivals,holidays): terms (the 24 solar\n"
    "terms), festivals (lunar and Gregorian, as the calendar shows them), lunar\n"
    "(the lunar date of every day), holidays (休 and 班 of mainland China from\n"
    "holidays.tsv and the imported years), almanac (the day's 宜 and 忌, from KorBirth.dll). Each\n"
    "--birthday with its --name adds a lunar birthday in every year of the range.\n"
    "A birthday in a leap month falls in the ordinary month of that number in\n"
    "years without the leap month; day 30 falls on the 29th of a 29-day month.\n"
    "Dates from 1000-01-01 to 3000-12-31 (with almanac: 1901-2050); the days\n"
    "outside 1901-2050 are computed from the sky (said on stderr, see tongshu-cli\n"
    "lunar --help). UIDs are stable: the same request\n"
    "gives the same bytes, and importing again updates the events.\n";

constexpr std::string_view kMonthHelp =
    "Usage: tongshu-cli month [YYYY-MM] [--day D]\n"
    "\n"
    "The perpetual calendar's month grid. First line: the month, the marked\n"
    "day, its cell, the zodiac text and the star sign of the footer. Then 37\n"
    "lines, one per cell, Sunday first: the cell number, the day of the month,\n"
    "the lunar text and its colour (#RRGGBB); a cell outside the month has\n"
    "only its number. --day (default 1) is the marked day; a day past the end\n"
    "of the month marks the last day, as the window keeps a chosen day.\n"
    "Without YYYY-MM: this month, today marked (unless --day says otherwise).\n";

constexpr std::string_view kSolarHelp =
    "Usage: tongshu-cli solar LUNAR-DATE\n"
    "\n"
    "The Gregorian day (YYYY-MM-DD) of a lunar date of the lunar years\n"
    "1000-2999 (1901-2049 from the bundled tables, the others computed from the\n"
    "sky by GB/T 33661-2017, said on stderr): 2027-8-15,\n"
    "2033-闰11-1 (a leap month), or in Chinese: 2027年八月十五, 闰冬月三十,\n"
    "腊月廿九 (正 or 一 .. 十二, 冬 and 腊; 初一 .. 三十). Without a year: this lunar\n"
    "year. A month the year does not have, or a day its month does not have\n"
    "(腊月三十 in a month of 29 days), is bad input, with the month's days.\n"
    "JSON: lunarYear, month, day, leap, date.\n";

constexpr std::string_view kTermsHelp =
    "Usage: tongshu-cli terms [YEAR]\n"
    "\n"
    "The moments of the 24 solar terms of a Gregorian year (default: this\n"
    "year), in time order, one a line: YYYY-MM-DD HH:MM:SS, a tab, the name;\n"
    "Beijing time (UTC+8), to the second. Computed from the sky, not read from\n"
    "the bundled tables: the Sun's apparent longitude from the IAU's SOFA\n"
    "routines (ERFA) reaches a multiple of 15 degrees (立春 315, 春分 0, ...),\n"
    "with TT - UT from the model of Espenak and Meeus (2006). Years 1000 to\n"
    "3000. JSON: moment, name, longitude.\n";

constexpr std::array<std::string_view, 3> kBaziOptions{"longitude", "utc-offset", "day-change"};

constexpr std::string_view kBaziHelp =
    "Usage: tongshu-cli bazi [\"YYYY-MM-DD HH:MM[:SS]\"] [--longitude DEG] [--utc-offset H]\n"
    "                        [--day-change 23|0]\n"
    "\n"
    "The four pillars (八字) of a birth moment: the first line is the year,\n"
    "month, day and hour pillars, blank-separated; then the moment in Beijing\n"
    "time, the true solar time with --longitude, and the 节 before and after\n"
    "with their moments. Without a moment: now.\n"
    "\n"
    "The moment is a clock reading in China: the summer time of 1919, the\n"
    "1940s and 1986-1991 (from the tz database) is taken off first. With\n"
    "--utc-offset it is a reading of a clock that many hours ahead of UTC\n"
    "instead, summer time included by the one who gives it.\n"
    "The year and month pillars turn at the very moments of 立春 and the other\n"
    "节, computed from the sky (see tongshu-cli terms).\n"
    "--day-change 23 (the default): the day pillar turns at 23:00, with the 子\n"
    "hour, the older rule, also lunar-javascript's default. --day-change 0: it\n"
    "turns at midnight, and 23:00-24:00 keeps the day's pillar while taking\n"
    "the next day's 子 hour pillar (晚子时).\n"
    "--longitude DEG (east positive, e.g. 116.4; west negative) counts the day\n"
    "and hour in true solar time at the birthplace: the local mean time of the\n"
    "longitude (4 minutes a degree from UTC) plus the equation of time, the\n"
    "apparent Sun's lead on the mean Sun (-14 to +16 minutes over a year).\n"
    "Years 1000 to 3000. JSON: pillars, standard_time, solar_time (with\n"
    "--longitude), jie_before and jie_after (name, moment).\n";

constexpr std::string_view kAlmanacHelp =
    "Usage: tongshu-cli almanac [Y-M-D]\n"
    "       tongshu-cli almanac Y M D\n"
    "\n"
    "The daily almanac from table huangdao of KorBirth.dll, as the almanac\n"
    "window shows it: the overview line (the date as given, two blanks, the\n"
    "day's overview), then 17 lines, the nine entries with an empty line\n"
    "between each two. Year, month and day are checked like the window's three\n"
    "boxes and joined as they stand (2011-3-5 stays 2011-3-5). Exit status 1\n"
    "and one line on stderr when the table has no row for the date (the\n"
    "bundled almanac covers 1901-2050). Without a date: today.\n";

constexpr std::string_view kMobileHelp =
    "Usage: tongshu-cli mobile NUMBER\n"
    "\n"
    "The mobile-number reading from table shouji of dream.dll: the number, its\n"
    "characters from the eighth on reduced modulo 80, and the row's title, jx\n"
    "and content, tab-separated (empty when the table has no row).\n";

constexpr std::string_view kNumberHelp =
    "Usage: tongshu-cli number N\n"
    "\n"
    "The eighty-one number lookup of N (decimal digits, optional sign): the\n"
    "fortune text, the verdict and the personality text, tab-separated. A\n"
    "negative remainder gives two empty fields and the table's message.\n";

constexpr std::string_view kPinyinHelp =
    "Usage: tongshu-cli pinyin [--flags N] [--max N] TEXT\n"
    "\n"
    "The converter's output for the GBK form of TEXT. Flags (default 0) add up:\n"
    "1 whole syllables instead of initials, 2 \"?\" for a character without\n"
    "letters, 4 keep every other single-byte and full-width character. --max\n"
    "(default 2147483647) cuts the result to that many characters. A character\n"
    "GBK cannot encode counts as one without letters.\n";

constexpr std::string_view kNetNameHelp =
    "Usage: tongshu-cli netname NAME\n"
    "\n"
    "The net-name reading: the letters the nickname reduces to (pinyin\n"
    "initials, digits as letters) and the trait chosen by the last of them,\n"
    "tab-separated; the trait is empty when the last letter selects none.\n";

constexpr std::string_view kHolidaysHelp =
    "Usage: tongshu-cli holidays import [--dry-run] FILE|-\n"
    "       tongshu-cli holidays list [YEAR]\n"
    "\n"
    "import reads the State Council's notice of a year's public holidays\n"
    "(国务院办公厅关于YYYY年部分节假日安排的通知, the text as published, UTF-8\n"
    "or GBK; - reads the standard input) and prints one line per day it names,\n"
    "by date, tab-separated: the date, 休 or 班, and the holiday. Then it stores\n"
    "the year in the user's holiday file ($XDG_DATA_HOME/tongshu/holidays.tsv,\n"
    "by default ~/.local/share/tongshu/; %APPDATA%\\tongshu\\ on Windows),\n"
    "replacing that year if it is there; --dry-run stores nothing. A text\n"
    "without a year or a day, or cut short, is refused (status 2). lunar and\n"
    "ics use the bundled holidays.tsv with the imported years over it.\n"
    "\n"
    "list prints each year known: the year, where it comes from (bundled or\n"
    "imported), the number of 休 days and of 班 days; with YEAR, that year's\n"
    "days and where they come from (status 1 when the year is not known).\n";

// Rows past the fifth field follow the member order of Command. ics reads as no flags, no extra
// help, json false, data true, chinese true, utf8Format true; month reads as json true and data
// false, with chinese left true. Run searches the rows in order for the first whose name equals
// the first argument.
constexpr std::array<Command, 13> kCommands{{
    {"lunar", kLunarOptions, kLunarHelp, LunarCommand},
    {"jiri", kJiriOptions, kJiriHelp, JiriCommand, kJiriFlags, EverydayWordsHelp},
    {"ics", kIcsOptions, kIcsHelp, IcsCommand, {}, nullptr, false, true, true, true},
    {"holidays", {}, kHolidaysHelp, HolidaysCommand, kHolidaysFlags},
    {"month", kMonthOptions, kMonthHelp, MonthCommand, {}, nullptr, true, false},
    {"solar", {}, kSolarHelp, SolarCommand, {}, nullptr, true, false},
    {"terms", {}, kTermsHelp, TermsCommand, {}, nullptr, true, false},
    {"bazi", kBaziOptions, kBaziHelp, BaziCommand, {}, nullptr, true, false},
    {"almanac", {}, kAlmanacHelp, AlmanacCommand},
    {"mobile", {}, kMobileHelp, MobileCommand},
    {"number", {}, kNumberHelp, NumberCommand, {}, nullptr, true, false},
    {"pinyin", kPinyinOptions, kPinyinHelp, PinyinCommand, {}, nullptr, true, false, false},
    {"netname", {}, kNetNameHelp, NetNameCommand, {}, nullptr, true, false},
}};

// Goes to stderr with status 2 when there are no arguments, and to stdout with status 0 for help,
// -h and --help.
constexpr std::string_view kUsage =
    "Usage: tongshu-cli COMMAND [OPTIONS] ARGUMENTS\n"
    "\n"
    "The almanac's engines and data lookups, as the windows use them. Arguments\n"
    "and text output are in the locale's character set (GBK in zh_CN.GBK, UTF-8\n"
    "in the C locale); JSON and iCalendar output are UTF-8.\n"
    "\n"
    "Commands:\n"
    "  lunar [DATE | --from DATE --to DATE]  lunar date, marks and 休/班 of each day\n"
    "  jiri ACTIVITY --from DATE --to DATE   good days for an activity (KorBirth.dll)\n"
    "  ics --from DATE --to DATE             an iCalendar file of terms, festivals, ...\n"
    "  holidays import [--dry-run] FILE|-    read a year's holiday notice into the data\n"
    "  holidays list [YEAR]                  the holiday years known, and where from\n"
    "  month [YYYY-MM] [--day D]             the perpetual calendar's month grid\n"
    "  solar LUNAR-DATE                      the Gregorian day of a lunar date\n"
    "  terms [YEAR]                          the moments of the year's 24 solar terms\n"
    "  bazi [MOMENT] [--longitude DEG]       the four pillars of a birth moment\n"
    "  almanac [Y-M-D]                       the day's almanac (KorBirth.dll)\n"
    "  mobile NUMBER                         the mobile-number reading (dream.dll)\n"
    "  number N                              the eighty-one number lookup\n"
    "  pinyin [--flags N] [--max N] TEXT     the pinyin converter\n"
    "  netname NAME                          letters and trait of a nickname\n"
    "\n"
    "Commands take --json (one JSON object per line; not ics), --data-dir DIR\n"
    "(where the data files are, for those that read them), --traditional\n"
    "(traditional characters; words may be given in either) and --help;\n"
    "tongshu-cli help COMMAND prints the same help. lunar, almanac and month\n"
    "without a date mean today. tongshu-cli --version prints the version.\n"
    "\n"
    "Exit status: 0 done; 1 almanac: no row for the date, jiri: no such day,\n"
    "holidays list: the year is not known;\n"
    "2 bad input (the window's message on stderr); 3 a data file missing or\n"
    "damaged; 4 any other failure.\n";

// Whether the command line asks for traditional characters, before any
// parsing: a message about the command line itself is shown in them too.
bool AsksForTraditional(std::span<const std::string> args) {
  // Scans every argument, the command name included, because the error stream is set up before
  // ParseCommandLine runs. The scan stops at "--", after which a literal "--traditional" is an
  // argument and not the option.
  for (const std::string& arg : args) {
    if (arg == "--") return false;
    if (arg == "--traditional") return true;
  }
  return false;
}

std::string NoScriptMessage() {
  return "this build has no converter to traditional characters (it is built without OpenCC)";
}

// Ensures a trailing '/': "" gives "./", "data" gives "data/", and "data/" stays as it is.
std::string WithSeparator(std::string dir) {
  if (dir.empty()) return "./";
  if (dir.back() != '/') dir.push_back('/');
  return dir;
}

int RunCommand(const Command& command, std::span<const std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err, const std::string& defaultDataDir, const LocaleCodec& codec,
               const ChineseScript* script) {
  // ParseCommandLine is given only this row's value and flag options.
  const CommandLine line = ParseCommandLine(command.name, args, command.valueOptions, command.flagOptions);
  // Help comes before every other check, so it is shown even with options the command would
  // refuse. With --traditional but no converter it comes out in simplified characters instead of
  // failing.
  if (line.help) {
    TextOutput shown(out, &codec, line.traditional ? script : nullptr);
    std::ostream help(&shown);
    help << command.help;
    if (command.moreHelp) help << command.moreHelp();
    help << CommonOptions(command.json, command.data, command.chinese);
    return kExitOk;
  }
  // An option the command has no use for is refused, never ignored.
  const auto unused = [&](std::string_view option) {
    return InputError("tongshu-cli " + std::string(command.name) + ": option '--" + std::string(option) +
                      "' is not used here (see tongshu-cli " + std::string(command.name) + " --help)");
  };
  if (line.json && !command.json) throw unused("json");
  if (line.dataDir && !command.data) throw unused("data-dir");
  if (line.traditional && !command.chinese) throw unused("traditional");
  // A std::runtime_error rather than an InputError, so Run reports it with the tongshu-cli prefix
  // and status 4.
  if (line.traditional && !script) throw std::runtime_error(NoScriptMessage());
  // JSON and iCalendar are UTF-8 by definition; a format converts its own text.
  TextOutput shown(out, line.json || command.utf8Format ? nullptr : &codec,
                   line.traditional && !command.utf8Format ? script : nullptr);
  // A null codec leaves the bytes in UTF-8, and a null script leaves the characters simplified.
  // ics, the only row with utf8Format, gets neither even with --traditional.
  std::ostream shownOut(&shown);
  // Created here and lent to the command through Context, so it lives until the command returns.
  db::MdbDatabase database;
  // A --data-dir value passes through codec.Native, while the default is taken as given; both get
  // a trailing '/'. today and now are read once, now floored to whole seconds, so a command sees
  // one fixed moment.
  Context ctx{shownOut, err, WithSeparator(line.dataDir ? codec.Native(*line.dataDir) : defaultDataDir), database, &in,
              SystemClock().today(), std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()),
              &codec, script};
  const int status = command.run(line, ctx);
  // Pushes what the converting stream still holds to out before the status is returned and the
  // stream is destroyed.
  shownOut.flush();
  return status;
}

}  // namespace

int Run(std::span<const std::string> args, std::ostream& out, std::ostream& err,
        const std::string& defaultDataDir) {
  // Commands get an empty input stream, so one that reads its input sees the end at once.
  std::istringstream nothing;
  return Run(args, nothing, out, err, defaultDataDir);
}

int Run(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err,
        const std::string& defaultDataDir) {
  // Uses a default-constructed LocaleCodec, which the help describes as following the locale.
  return Run(args, in, out, err, defaultDataDir, LocaleCodec());
}

int Run(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& rawErr,
        const std::string& defaultDataDir, const LocaleCodec& codec) {
  std::unique_ptr<ChineseScript> script;
  // The script stays null when the build has no converter. RunCommand then refuses --traditional,
  // although help is still shown.
  if (HasChineseScript()) script = OpenChineseScript();
  // Messages are read in the locale's set too, and in traditional characters
  // when the output is.
  TextOutput shownErr(rawErr, &codec, AsksForTraditional(args) ? script.get() : nullptr);
  // Built before the try block so every handler below can write to it.
  std::ostream err(&shownErr);
  // Every failure ends here as a message and a status; nothing escapes.
  try {
    // No arguments at all is bad input: usage on stderr, status 2.
    if (args.empty()) {
      err << kUsage;
      return kExitBadInput;
    }
    const std::string& name = args.front();
    // Checked only as the first argument, and written straight to out without conversion.
    if (name == "--version") {
      out << "tongshu-cli " << TONGSHU_VERSION << '\n';
      return kExitOk;
    }
    // Only the exact form "help CMD" is rewritten, and an unknown CMD then ends as an unknown
    // command. The recursive call gets rawErr because it wraps the error stream itself, and
    // passing err would convert messages twice.
    if (name == "help" && args.size() == 2) {
      // "help CMD" is "CMD --help".
      const std::vector<std::string> asked{args[1], "--help"};
      return Run(asked, in, out, rawErr, defaultDataDir, codec);
    }
    // Any other use of help, bare or with several words, prints the usage to out with status 0. It
    // is converted to the locale's set but never to traditional characters.
    if (name == "--help" || name == "-h" || name == "help") {
      TextOutput shown(out, &codec, nullptr);
      std::ostream(&shown) << kUsage;
      return kExitOk;
    }
    for (const Command& command : kCommands) {
      if (command.name == name)
        return RunCommand(command, args.subspan(1), in, out, err, defaultDataDir, codec, script.get());
    }
    err << "tongshu-cli: unknown command '" << name << "' (see tongshu-cli --help)\n";
    return kExitBadInput;
  } catch (const InputError& e) {
    err << e.what() << '\n';
    return kExitBadInput;
  } catch (const numerology::ConvertError& e) {
    err << e.what() << '\n';
    return kExitBadInput;
  } catch (const db::DbError& e) {
    err << e.what() << '\n';
    return kExitDataFile;
  } catch (const std::bad_alloc&) {
    err << "tongshu-cli: out of memory\n";
    return kExitFailure;
  } catch (const std::exception& e) {
    err << "tongshu-cli: " << e.what() << '\n';
    return kExitFailure;
  } catch (...) {
    err << "tongshu-cli: unexpected failure\n";
    return kExitFailure;
  }
}

}  // namespace tongshu::cli
