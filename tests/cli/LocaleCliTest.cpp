// The terminal's side of the command line: the locale's character set in and
// out, and traditional characters.
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliRun.h"

namespace tongshu::testing {
namespace {

// glibc's iconv, strictly: the test fails on a byte the set cannot hold.
std::string Iconv(const char* from, const char* to, const std::string& text) {
  // Converts the whole text in one iconv call; invalid, untranslatable or incomplete input makes
  // iconv return -1 and the helper throw, so the test fails instead of seeing a replacement.
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no iconv for " + std::string(from));
  // Room for four output bytes per input byte plus slack, which covers the sets converted here, so
  // one call finishes the text.
  std::string out(text.size() * 4 + 8, '\0');
  char* src = const_cast<char*>(text.data());
  char* dst = out.data();
  std::size_t left = text.size(), room = out.size();
  const std::size_t r = iconv(cd, &src, &left, &dst, &room);
  iconv_close(cd);
  if (r == static_cast<std::size_t>(-1)) throw std::runtime_error("not " + std::string(from) + ": " + text);
  out.resize(out.size() - room);
  return out;
}

// Used on both arguments and expected output; any character GBK lacks makes it throw.
std::string Gbk(const std::string& utf8) { return Iconv("UTF-8", "GBK", utf8); }

CliInput InLocale(const std::string& name) {
  CliInput input;
  // LOCPATH points glibc at the locales built for the tests, and both entries replace any
  // inherited LC_ALL and LOCPATH through RunCli's name matching.
  input.env = {"LC_ALL=" + name, "LOCPATH=" TONGSHU_TEST_LOCALES};
  return input;
}

// A run in a zh_CN locale next to the same run in UTF-8 (the C locale).
struct Pair {
  // utf8Args run in the C locale; localArgs are the same request in the locale under test, written
  // in its set or script where they differ.
  std::vector<std::string> utf8Args;
  std::vector<std::string> localArgs;
};

TEST(LocaleCli, GbkLocaleReadsArgumentsAndWritesTextInGbk) {
  // The probe checks that the GBK locale is really in effect, so the comparisons below cannot pass
  // with both runs in UTF-8.
  const CliResult probe = RunCli({"lunar", "2024-02-10"}, InLocale("zh_CN.GBK"));
  ASSERT_EQ(probe.status, 0) << probe.err;
  EXPECT_NE(probe.out.find("\xB3\xBD\xC1\xFA"), std::string::npos) << "辰龙 in GBK";  // 辰龙

  // In the jiri pair, the local form gives the zodiac list with a full-width comma, so that
  // separator must give the same result as the ASCII one.
  const Pair pairs[] = {
      {{"lunar", "2024-02-10"}, {"lunar", "2024-02-10"}},
      {{"lunar", "2024-02-10", "--traditional"}, {"lunar", "2024-02-10", "--traditional"}},
      {{"jiri", "嫁娶", "--zodiac", "龙,马", "--from", "2027-1-1", "--to", "2027-3-31"},
       {"jiri", Gbk("嫁娶"), "--zodiac", Gbk("龙，马"), "--from", "2027-1-1", "--to", "2027-3-31"}},
      {{"solar", "2027年腊月廿九"}, {"solar", Gbk("2027年腊月廿九")}},
      {{"almanac", "2011-3-5"}, {"almanac", "2011-3-5"}},
      {{"month", "2024-02"}, {"month", "2024-02"}},
      {{"--help"}, {"--help"}},
      {{"help", "jiri"}, {"help", "jiri"}},
  };
  for (const Pair& p : pairs) {
    // The first and last UTF-8 arguments name the case when it fails.
    SCOPED_TRACE(p.utf8Args.front() + " " + p.utf8Args.back());
    const CliResult utf8 = RunCli(p.utf8Args, InLocale("C"));
    const CliResult gbk = RunCli(p.localArgs, InLocale("zh_CN.GBK"));
    ASSERT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(gbk.status, 0);
    // The GBK run must produce exactly the UTF-8 run's output re-encoded, on stderr as well as on
    // stdout.
    EXPECT_EQ(gbk.out, Gbk(utf8.out));
    EXPECT_EQ(gbk.err, Gbk(utf8.err));
  }
}

TEST(LocaleCli, JsonAndICalendarStayUtf8InEveryLocale) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"lunar", "2024-02-10", "--json"},
        std::vector<std::string>{"ics", "--from", "2024-02-01", "--to", "2024-02-29", "--birthday", "三月初五", "--name",
                                 "张三"}}) {
    const CliResult utf8 = RunCli(args, InLocale("C"));
    std::vector<std::string> local = args;
    // ASCII arguments pass through Gbk unchanged; only the Chinese ones change bytes.
    for (std::string& a : local) a = Gbk(a);
    const CliResult gbk = RunCli(local, InLocale("zh_CN.GBK"));
    ASSERT_EQ(utf8.status, 0) << utf8.err;
    // Compared with the UTF-8 bytes as they are, not re-encoded: these formats do not follow the
    // locale.
    EXPECT_EQ(gbk.out, utf8.out) << args.front();
  }
}

TEST(LocaleCli, Gb18030ReachesCharactersGbkHasNot) {
  // The emoji has no GBK code, so this pair runs in GB18030; Gbk would throw here.
  const CliResult utf8 = RunCli({"netname", "🐉龙"}, InLocale("C"));
  const CliResult local = RunCli({"netname", Iconv("UTF-8", "GB18030", "🐉龙")}, InLocale("zh_CN.GB18030"));
  ASSERT_EQ(utf8.status, 0) << utf8.err;
  EXPECT_EQ(local.status, 0);
  EXPECT_EQ(local.out, Iconv("UTF-8", "GB18030", utf8.out));
}

TEST(LocaleCli, BytesThatAreNoTextAreShownNeverEchoed) {
  struct Case {
    const char* locale;
    std::vector<std::string> args;
    int status;
    std::string shown;  // in the message, decoded from the locale's set
  };
  // The GBK jiri argument ends with a space that the message does not show, so the activity name
  // is trimmed before its byte is escaped.
  const Case cases[] = {
      {"C", {"\xFF\xFE"}, 2, "unknown command '\\xFF\\xFE'"},
      {"C", {"solar", "\xE5\x9B"}, 2, "'\\xE5\\x9B' is not a lunar date"},
      {"C", {"netname", "a\xFF"}, 2, "输入的文字含有无法识别的字节!"},
      {"zh_CN.GBK", {"jiri", "\x81 ", "--from", "2027-1-1", "--to", "2027-1-2"}, 2, "不认识的活动“\\x81”"},
      {"zh_CN.GBK", {"netname", "\xC1"}, 2, "输入的文字含有无法识别的字节!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const CliResult r = RunCli(c.args, InLocale(c.locale));
    EXPECT_EQ(r.status, c.status);
    // Only the C and GBK locales appear above, so any locale other than C is read as GBK.
    const char* set = std::string(c.locale) == "C" ? "UTF-8" : "GBK";
    std::string message;
    // Undecodable bytes appear as backslash sequences, so the whole message must convert cleanly
    // from the locale's set.
    ASSERT_NO_THROW(message = Iconv(set, "UTF-8", r.err)) << "the message itself is text in the locale's set";
    EXPECT_NE(message.find(c.shown), std::string::npos) << message;
  }
}

TEST(LocaleCli, AFileNamedInTheLocalesSetIsFound) {
  const std::string dir = MakeTempDir();
  // The file name is GBK bytes, so the program must open the path by the locale's bytes.
  const std::string name = Gbk("通知.txt");
  std::filesystem::copy_file(TONGSHU_NOTICES "/2026.txt", dir + name);
  const CliResult r = RunCli({"holidays", "import", "--dry-run", dir + name}, InLocale("zh_CN.GBK"));
  EXPECT_EQ(r.status, 0) << r.err;
  // The import's rows are tab-separated, and their Chinese text comes out in GBK too.
  EXPECT_NE(r.out.find("2026-02-17\t" + Gbk("休") + "\t" + Gbk("春节")), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(TraditionalCli, OutputInTraditionalCharacters) {
  const CliResult lunar = RunCli({"lunar", "2024-02-10", "--traditional"});
  ASSERT_EQ(lunar.status, 0) << lunar.err;
  const std::vector<std::string> fields = SplitTabs(Lines(lunar.out).at(0));
  EXPECT_EQ(fields.at(4), "辰龍");
  EXPECT_EQ(fields.at(6), "春節");

  // Messages too, and an option a command has no text for is refused.
  EXPECT_EQ(RunCli({"lunar", "2024-13-1", "--traditional"}).err, "請選擇有效的日期!\n");
  const CliResult pinyin = RunCli({"pinyin", "--traditional", "龙"});
  EXPECT_EQ(pinyin.status, 2);
  EXPECT_NE(pinyin.err.find("'--traditional' is not used here"), std::string::npos);
}

TEST(TraditionalCli, TraditionalWordsAreUnderstood) {
  const Pair pairs[] = {
      {{"jiri", "开市", "--zodiac", "龙", "--from", "2027-1-1", "--to", "2027-3-31"},
       {"jiri", "開市", "--zodiac", "龍", "--from", "2027-1-1", "--to", "2027-3-31"}},
      {{"jiri", "搬家", "--zodiac", "猪,马", "--from", "2027-1-1", "--to", "2027-2-28"},
       {"jiri", "搬家", "--zodiac", "豬，馬", "--from", "2027-1-1", "--to", "2027-2-28"}},
      {{"solar", "2027年腊月廿九"}, {"solar", "2027年臘月廿九"}},
      {{"solar", "2033年闰冬月初一"}, {"solar", "2033年閏冬月初一"}},
      {{"ics", "--from", "2025-1-1", "--to", "2025-12-31", "--with", "terms", "--birthday", "闰六月三十", "--name", "张三"},
       {"ics", "--from", "2025-1-1", "--to", "2025-12-31", "--with", "terms", "--birthday", "閏六月三十", "--name",
        "张三"}},
  };
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.localArgs.at(1));
    const CliResult simplified = RunCli(p.utf8Args);
    const CliResult traditional = RunCli(p.localArgs);
    ASSERT_EQ(simplified.status, 0) << simplified.err;
    EXPECT_EQ(traditional.status, 0) << traditional.err;
    // Traditional input, including full-width commas between zodiac names, must give output
    // identical to the simplified run.
    EXPECT_EQ(traditional.out, simplified.out);
  }
}

TEST(TraditionalCli, FeedConvertsItsTextsButKeepsItsUids) {
  const std::vector<std::string> args{"ics", "--from", "2024-02-01", "--to", "2024-02-29", "--with", "festivals,lunar"};
  const CliResult simplified = RunCli(args);
  std::vector<std::string> traditionalArgs = args;
  traditionalArgs.push_back("--traditional");
  const CliResult traditional = RunCli(traditionalArgs);
  ASSERT_EQ(traditional.status, 0) << traditional.err;
  // uids[0] comes from the simplified feed and uids[1] from the traditional one; summaries are
  // taken from the traditional feed only.
  std::vector<std::string> uids[2];
  std::string summaries;
  for (int i = 0; i < 2; ++i)
    for (const std::string& line : Lines(i ? traditional.out : simplified.out)) {
      if (line.rfind("UID:", 0) == 0) uids[i].push_back(line);
      if (i && line.rfind("SUMMARY:", 0) == 0) summaries += line + "\n";
    }
  EXPECT_EQ(uids[1], uids[0]);
  // Lines splits on \n alone, so each iCalendar line keeps its \r, and the match covers the whole
  // summary line.
  EXPECT_NE(summaries.find("SUMMARY:春節\r"), std::string::npos) << summaries;
  // No simplified 节 may remain in any traditional summary.
  EXPECT_EQ(summaries.find("节"), std::string::npos) << summaries;
}

}  // namespace
}  // namespace tongshu::testing
