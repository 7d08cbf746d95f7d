#pragma once
// The subcommands. Each writes its result to `out` and returns the exit
// status, or throws: InputError (2), ConvertError (2), db::DbError (3).
#include <chrono>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/Arguments.h"
#include "cli/Cli.h"

namespace tongshu {
class ChineseScript;
class LocaleCodec;
}  // namespace tongshu

namespace tongshu::db {
class Database;
}

namespace tongshu::cli {

struct Context {
  std::ostream& out;
  std::ostream& err;  // notes beside a result; failures are thrown
  std::string dataDir;  // ends in a separator
  db::Database& database;
  std::istream* in = nullptr;  // the standard input, for "-"; none: empty
  // The local date the program started on: what a command without a date means.
  std::chrono::year_month_day today{};
  // The moment the program started: what bazi without a moment means.
  std::chrono::sys_seconds now{};
  // The locale's character set the arguments came in: a path given as an
  // argument goes back to the system in it. None: UTF-8 as given.
  const LocaleCodec* codec = nullptr;
  // The simplified/traditional converter (its tables load on first use);
  // none when the build has no converter.
  const ChineseScript* script = nullptr;

  // An argument naming a file, as the system needs it.
  std::string NativePath(std::string_view argument) const;
  // A word of the tables given in traditional characters, in simplified
  // ones; nothing when it has no traditional characters or no converter.
  std::optional<std::string> Simplified(std::string_view text) const;
};

int LunarCommand(const CommandLine& line, Context& ctx);
int MonthCommand(const CommandLine& line, Context& ctx);
int SolarCommand(const CommandLine& line, Context& ctx);
int NumberCommand(const CommandLine& line, Context& ctx);
int PinyinCommand(const CommandLine& line, Context& ctx);
int NetNameCommand(const CommandLine& line, Context& ctx);
int AlmanacCommand(const CommandLine& line, Context& ctx);
int MobileCommand(const CommandLine& line, Context& ctx);
int JiriCommand(const CommandLine& line, Context& ctx);
int IcsCommand(const CommandLine& line, Context& ctx);
int HolidaysCommand(const CommandLine& line, Context& ctx);
int TermsCommand(const CommandLine& line, Context& ctx);
int BaziCommand(const CommandLine& line, Context& ctx);

// jiri's help table of everyday words: "结婚 → 嫁娶", one a line.
std::string EverydayWordsHelp();

// Exactly `count` positional arguments, else InputError naming the command.
void RequirePositional(std::string_view command, const CommandLine& line, std::size_t count);

// InputError unless the text is well-formed UTF-8: no byte the locale's
// character set could not read.
void RequireUtf8(std::string_view text);

// Text output: fields joined by tabs, then a newline.
void WriteFields(std::ostream& out, std::initializer_list<std::string_view> fields);

}  // namespace tongshu::cli
