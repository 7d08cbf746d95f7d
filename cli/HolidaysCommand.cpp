// holidays: the State Council's yearly notice read into the user's holiday
// file, and the years the holiday data holds.
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "calendar/HolidayNotice.h"
#include "cli/Commands.h"
#include "cli/Dates.h"
#include "cli/HolidayFile.h"
#include "cli/Json.h"
#include "text/LocaleText.h"

namespace tongshu::cli {
namespace {

// A notice is a few kilobytes; a larger input is not one (and /dev/zero never ends).
constexpr std::size_t kMaxNoticeBytes = std::size_t{1} << 20;

[[noreturn]] void Refuse(std::string_view action, const std::string& why) {
  throw InputError("tongshu-cli holidays " + std::string(action) + ": " + why);
}

// Reads a whole notice from a file, or from ctx.in when the source is "-". With no standard input
// attached, "-" reads an empty stream. Reading stops with an InputError once more than
// kMaxNoticeBytes have arrived.
std::string ReadNotice(const std::string& source, const Context& ctx) {
  std::istream* in = ctx.in;
  std::ifstream file;
  if (source != "-") {
#ifdef _WIN32
    // On Windows the UTF-8 argument is passed as char8_t, so std::filesystem reads the name as
    // UTF-8 instead of going through NativePath.
    file.open(std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(source.data()), source.size())),
              std::ios::binary);
#else
    file.open(ctx.NativePath(source), std::ios::binary);
#endif
    if (!file) Refuse("import", "无法打开文件：" + source);
  }
  std::istringstream nothing;
  std::istream& stream = source != "-" ? file : in ? *in : nothing;
  std::string text;
  char buffer[16384];
  // read() fails on the last partial block, but gcount() still holds its bytes, so that tail is
  // appended too. For example, a 20000-byte file takes one 16384-byte pass and one 3616-byte pass.
  while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(stream.gcount()));
    if (text.size() > kMaxNoticeBytes) Refuse("import", "输入太长，不是一份节假日通知：" + source);
  }
  // Only bad() counts as an error; eof and fail are the loop's normal end.
  if (stream.bad()) Refuse("import", "无法读取：" + source);
  return text;
}

// source fills an extra column saying where a day came from. When it is empty, the column is left
// out of both the text and JSON forms.
void WriteDay(std::ostream& out, const calendar::HolidayDay& d, bool json, std::string_view source = {}) {
  const std::string date = IsoDate(Date{d.day});
  if (json) {
    JsonObject object;
    object.addString("date", date).addString("kind", d.holiday.kind).addString("name", d.holiday.name);
    if (!source.empty()) object.addString("source", source);
    out << object.str() << '\n';
  } else if (source.empty()) {
    WriteFields(out, {date, d.holiday.kind, d.holiday.name});
  } else {
    WriteFields(out, {date, d.holiday.kind, d.holiday.name, source});
  }
}

int Import(const CommandLine& line, Context& ctx) {
  if (line.positional.size() != 2) Refuse("import", "give one FILE, or - for the standard input (see tongshu-cli holidays --help)");
  const std::string& source = line.positional[1];
  calendar::HolidayNotice notice;
  try {
    // Parse failures are rethrown as an InputError under the "import" action, so they exit with
    // status 2.
    notice = calendar::ParseHolidayNotice(ReadNotice(source, ctx));
  } catch (const calendar::HolidayNoticeError& e) {
    Refuse("import", e.what());
  }
  // --dry-run parses and prints the days but leaves the user's holiday file untouched.
  if (!line.flag("dry-run")) {
    const std::string path = UserHolidaysPath();
    if (path.empty()) throw std::runtime_error("找不到存放节假日的文件夹（HOME 和 XDG_DATA_HOME 都没有设置）");
    calendar::Holidays user = LoadUserHolidays(path);
    // Checked before replaceYear so the message can say whether an earlier import of this year was
    // overwritten.
    const bool replacing = user.covers(notice.year);
    user.replaceYear(notice.year, notice.days);
    WriteHolidays(path, user);
    // The path comes from the system; Decode turns it into UTF-8 text for the message, the same
    // way the arguments were decoded.
    const std::string shownPath = ctx.codec ? ctx.codec->Decode(path) : path;
    ctx.err << "tongshu-cli: " << notice.year << " 年的 " << notice.days.size() << " 天已存入 " << shownPath
            << (replacing ? "（替换了此前导入的这一年）" : "") << '\n';
  }
  // The days are echoed on the output either way; the storage note goes to err.
  for (const calendar::HolidayDay& d : notice.days) WriteDay(ctx.out, d, line.json);
  return kExitOk;
}

int List(const CommandLine& line, Context& ctx) {
  if (line.flag("dry-run")) Refuse("list", "--dry-run belongs to import (see tongshu-cli holidays --help)");
  if (line.positional.size() > 2) Refuse("list", "give at most one YEAR (see tongshu-cli holidays --help)");
  std::optional<int> year;
  if (line.positional.size() == 2) {
    const std::string& text = line.positional[1];
    int value = 0;
    // from_chars must consume the whole text, and more than four characters or a value below 1 is
    // refused. So "2025" passes, while "02025" and "0" do not.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.size() > 4 || value < 1)
      Refuse("list", "YEAR is a year from 1 to 9999, not '" + text + "'");
    year = value;
  }
  const calendar::Holidays bundled = LoadHolidays(ctx.dataDir + std::string(kHolidaysFile));
  const std::string userPath = UserHolidaysPath();
  const calendar::Holidays user = LoadUserHolidays(userPath);
  // A year present in the imported file replaces the bundled year as a whole; days are never
  // merged across the two tables.
  const auto sourceOf = [&](int y) -> std::pair<const calendar::Holidays&, std::string_view> {
    if (user.covers(y)) return {user, "imported"};
    return {bundled, "bundled"};
  };

  if (year) {
    const auto [table, source] = sourceOf(*year);
    // When neither table covers the year, a note is written and the exit status is kExitNoRow (1).
    if (!table.covers(*year)) {
      ctx.err << "tongshu-cli: 节假日数据不含 " << *year << " 年\n";
      return kExitNoRow;
    }
    for (const calendar::HolidayDay& d : table.daysOf(*year)) WriteDay(ctx.out, d, line.json, source);
    return kExitOk;
  }

  // The std::set merges years found in both tables and sorts them, so each year prints once, in
  // ascending order.
  std::set<int> years;
  for (const calendar::Holidays* table : {&bundled, &user})
    for (const calendar::YearSpan& span : table->coveredYears())
      for (int y = span.first; y <= span.last; ++y) years.insert(y);
  for (const int y : years) {
    const auto [table, source] = sourceOf(y);
    int off = 0, work = 0;
    // A day of kind "休" counts as off, and any other kind counts as a working day.
    for (const calendar::HolidayDay& d : table.daysOf(y)) ++(d.holiday.kind == "休" ? off : work);
    if (line.json) {
      ctx.out << JsonObject().addInt("year", y).addString("source", source).addInt("off", off).addInt("work", work).str()
              << '\n';
    } else {
      WriteFields(ctx.out, {std::to_string(y), source, std::to_string(off), std::to_string(work)});
    }
  }
  if (!user.empty()) ctx.err << "tongshu-cli: 导入的年份存放在 " << userPath << '\n';
  return kExitOk;
}

}  // namespace

int HolidaysCommand(const CommandLine& line, Context& ctx) {
  // The action stays in positional[0], so Import and List count it among their positional
  // arguments.
  const std::string action = line.positional.empty() ? std::string() : line.positional.front();
  if (action == "import") return Import(line, ctx);
  if (action == "list") return List(line, ctx);
  throw InputError("tongshu-cli holidays: give import or list" +
                   (action.empty() ? std::string() : ", not '" + action + "'") + " (see tongshu-cli holidays --help)");
}

}  // namespace tongshu::cli
