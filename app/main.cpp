// Entry point. The program reads no command line, but for --help and
// --version alone (not on Windows, where it has no console): they answer on
// stdout before Qt starts, for the shell and the manual page made from them.
#include <cstdio>
#include <string_view>

#include "app/Startup.h"

namespace {

constexpr std::string_view kHelp = R"(Usage: tongshu [--help | --version]

吉星通书 (Lucky Star Almanac) is a desktop almanac for Chinese-speaking users.
Its main window opens the daily almanac (黄道吉日) with the day's suitable and
unsuitable activities, the perpetual lunar calendar of 1901 to 2050 (万年历),
the readings of mobile, QQ and any other numbers, the nickname reading, the
omens by the double hour and three information windows.

The program takes no arguments; Qt's own switches and anything else on the
command line are ignored. It reads its data files (KorBirth.dll, dream.dll)
from the directory of its executable, and at every start brings five date
and time settings to fixed values in $XDG_CONFIG_HOME/tongshu/locale.conf.
The same lookups from a shell: tongshu-cli.

Options:
  --help       print this help and exit
  --version    print the version and exit
)";

constexpr std::string_view kVersion = "tongshu " TONGSHU_VERSION "\n";

}  // namespace

int main(int argc, char** argv) {
#ifndef _WIN32
  if (argc == 2) {
    const std::string_view argument = argv[1];
    if (argument == "--help" || argument == "--version") {
      const std::string_view answer = argument == "--help" ? kHelp : kVersion;
      const bool written = std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size();
      return std::fflush(stdout) == 0 && written ? 0 : 1;
    }
  }
#else
  (void)argc;
  (void)argv;
#endif
  return tongshu::RunApplication();
}
