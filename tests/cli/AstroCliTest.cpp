// terms and bazi as a user runs them: the shape of the output, JSON, and what
// is refused.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/CliRun.h"
#include "tests/cli/JsonParse.h"

namespace tongshu::testing {
namespace {

TEST(TermsCli, TwentyFourMomentsInOrder) {
  const CliResult r = RunCli({"terms", "2024"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[2], "2024-02-04 16:27:03\t立春");
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_LT(lines[i - 1], lines[i]);
  const CliResult json = RunCli({"terms", "2024", "--json"});
  EXPECT_EQ(Lines(json.out).at(2), R"({"moment":"2024-02-04 16:27:03","name":"立春","longitude":315})");

  for (const char* bad : {"999", "3001", "2024x", "", "-5"}) {
    const CliResult refused = RunCli({"terms", "--", bad});
    EXPECT_EQ(refused.status, 2) << bad;
    EXPECT_TRUE(refused.out.empty()) << bad;
  }
}

TEST(BaziCli, PillarsFirstThenTheTimesAndTheJie) {
  const CliResult r = RunCli({"bazi", "1990-05-10 12:00", "--longitude", "116.4"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "庚午 辛巳 乙亥 辛巳\n"
            "北京时间\t1990-05-10 11:00:00\n"  // summer time taken off
            "真太阳时\t1990-05-10 10:49:13\n"
            "节\t立夏\t1990-05-06 02:35:26\t芒种\t1990-06-06 06:46:18\n");
  EXPECT_EQ(Lines(RunCli({"bazi", "1984-02-02T23:30", "--day-change", "0"}).out).at(0), "癸亥 乙丑 丙寅 庚子");
  // A clock five hours behind UTC: the day and hour are its own, 23:30 the
  // 子 hour of the next day (乙丑), whatever the time in Beijing.
  EXPECT_EQ(Lines(RunCli({"bazi", "2024-03-01 23:30", "--utc-offset", "-5"}).out),
            (std::vector<std::string>{"甲辰 丙寅 乙丑 丙子", "标准时间\t2024-03-01 23:30:00",
                                      "节\t立春\t2024-02-04 16:27:03\t惊蛰\t2024-03-05 10:22:41"}));

  const CliResult json = RunCli({"bazi", "2024-02-04 16:28:30", "--json"});
  EXPECT_EQ(json.out,
            R"({"pillars":["甲辰","丙寅","戊戌","庚申"],"standard_time":"2024-02-04 16:28:30",)"
            R"("jie_before":{"name":"立春","moment":"2024-02-04 16:27:03"},)"
            R"("jie_after":{"name":"惊蛰","moment":"2024-03-05 10:22:41"}})"
            "\n");

  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"bazi", "2024-02-30 10:00"}, {"bazi", "2024-02-01 24:00"}, {"bazi", "2024-02-01"},
        {"bazi", "2024-02-01 10:00", "--longitude", "181"}, {"bazi", "2024-02-01 10:00", "--utc-offset", "8h"},
        {"bazi", "2024-02-01 10:00", "--day-change", "1"}, {"bazi", "3001-01-01 10:00"}}) {
    const CliResult refused = RunCli(bad);
    EXPECT_EQ(refused.status, 2) << bad.at(1);
    EXPECT_TRUE(refused.out.empty()) << bad.at(1);
  }
}

}  // namespace
}  // namespace tongshu::testing
