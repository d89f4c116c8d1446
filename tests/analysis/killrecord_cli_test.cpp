#include "catalogue/catalogue.h"
#include "platform/text.h"
#include "support/backtest_fixture.h"
#include "support/history_file.h"
#include "support/run_cli.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace numpick;
using numpick::test::runCli;
using numpick::test::TempDir;

namespace {

struct LockFiles {
    std::vector<test::Draw> draws = test::backtestDraws();
    test::HistoryDir dir{draws, true};
    std::string history = dir.fileArg();
    std::string record = (dir / "杀码记录.txt").string();

    void save() { dir.write(draws, true); }

    test::RunResult run(const std::string& command, std::vector<std::string> options,
                        const std::vector<std::string>& steps = {}) const
    {
        options.insert(options.begin(), {"--data-dir", dir.path().string(), "history", command});
        options.push_back(history);
        options.push_back(record);
        options.insert(options.end(), steps.begin(), steps.end());
        return runCli(options);
    }
};

} // namespace

TEST(KillRecordCli, LockThenDrawThenRecord)
{
    LockFiles f;
    auto locked = f.run("lock", {"--now", "2019-01-07 21:05:09"}, {"prev-special", "kill+:01 02"});
    ASSERT_EQ(locked.exitCode, 0) << locked.err;
    EXPECT_EQ(locked.out, "期数\t2019004\n杀码\t01 02 12\n");
    EXPECT_EQ(locked.err, "");

    // Again with the same Numbers: nothing changes; with others: refused.
    const std::string stored = test::readBytes(f.record);
    EXPECT_EQ(f.run("lock", {"--now", "2019-01-07 22:00:00"}, {"kill:01 02 12"}).out, locked.out);
    auto other = f.run("lock", {"--now", "2019-01-07 23:00:00"}, {"prev-special"});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.err.find("第 2019004 期已经锁定了别的号码（01 02 12）"), std::string::npos) << other.err;
    EXPECT_EQ(test::readBytes(f.record), stored);

    auto undrawn = f.run("record", {});
    ASSERT_EQ(undrawn.exitCode, 0) << undrawn.err;
    EXPECT_EQ(undrawn.out, "期数\t锁定时间\t杀码数\t特码\t结果\n"
                           "2019004\t2019-01-07 21:05:09\t3\t-\t-\n"
                           "\n"
                           "已开奖\t0\n"
                           "正确\t0\n"
                           "正确率\t-\n"
                           "基准\t-\n"
                           "机会\t-\n"
                           "结论\t-\n");

    f.draws.push_back({"2019004", "20190108", "10 20 30 40 41 42", "33"});
    f.save();
    auto drawn = f.run("lock", {"--issue", "2019004"}, {"prev-special"});
    EXPECT_EQ(drawn.exitCode, 1);
    EXPECT_NE(drawn.err.find("第 2019004 期已经开奖，不能再锁定。"), std::string::npos) << drawn.err;
    EXPECT_EQ(f.run("record", {}).out, "期数\t锁定时间\t杀码数\t特码\t结果\n"
                                       "2019004\t2019-01-07 21:05:09\t3\t33\t对\n"
                                       "\n"
                                       "已开奖\t1\n"
                                       "正确\t1\n"
                                       "正确率\t100.00%\n"
                                       "基准\t93.88%\n"
                                       "机会\t0.9388\n"
                                       "结论\t与随机杀码没有明显差别\n");
}

// One miss in one locked draw: random kills of five Numbers miss one time
// in ten, so it reads neither way.
TEST(KillRecordCli, OneMissIsNoVerdict)
{
    LockFiles f;
    test::writeBytes(f.record, toGbk(u"期数\t锁定时间\t开奖日期\t年份\t杀码\t步骤\r\n"
                                     u"2019003\t2019-01-04 20:00:00\t2019-01-05\t2019\t02 12 22 32 42\tprev-tail\r\n"));
    auto r = f.run("record", {});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "期数\t锁定时间\t杀码数\t特码\t结果\n"
                     "2019003\t2019-01-04 20:00:00\t5\t12\t错\n"
                     "\n"
                     "已开奖\t1\n"
                     "正确\t0\n"
                     "正确率\t0.00%\n"
                     "基准\t89.80%\n"
                     "机会\t1.0000\n"
                     "结论\t与随机杀码没有明显差别\n");
}

TEST(KillRecordCli, ForecastStepsTakeTheDrawsDay)
{
    LockFiles f;
    // 2019-02-05: heads 0 4 2, tails 0 9 3.
    auto heads = f.run("lock", {"--issue", "2019016", "--date", "2019-02-05"}, {"forecast-head"});
    ASSERT_EQ(heads.exitCode, 0) << heads.err;
    EXPECT_EQ(heads.out, "期数\t2019016\n杀码\t01 02 03 04 05 06 07 08 09 20 21 22 23 24 25 26 27 28 29 40 41 42 43 44 "
                         "45 46 47 48 49\n");
    // Without --date, the day of locking.
    auto tails = f.run("lock", {"--issue", "2019017", "--now", "2019-02-05 09:00:00"}, {"forecast-tail"});
    EXPECT_EQ(tails.out, "期数\t2019017\n杀码\t03 09 10 13 19 20 23 29 30 33 39 40 43 49\n");
}

TEST(KillRecordCli, SeveralMethodsLockOneIssue)
{
    LockFiles f;
    auto plain = f.run("lock", {"--now", "2019-01-07 21:05:09"}, {"prev-special"});
    auto formula = f.run("lock", {"--name", "公式", "--now", "2019-01-07 21:06:00"}, {"formula:T+1"});
    // A name in GBK, as a Chinese Windows console passes it.
    auto tails = f.run("lock", {"--name", toGbk(u"尾数"), "--now", "2019-01-07 21:07:00"}, {"prev-tail"});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(formula.exitCode, 0) << formula.err;
    ASSERT_EQ(tails.exitCode, 0) << tails.err;
    EXPECT_EQ(formula.out, "期数\t2019004\n杀码\t13\n");
    EXPECT_EQ(fromGbk(test::readBytes(f.record)),
              u"期数\t方法\t锁定时间\t开奖日期\t年份\t杀码\t步骤\r\n"
              u"2019004\t默认\t2019-01-07 21:05:09\t2019-01-07\t2019\t12\tprev-special\r\n"
              u"2019004\t公式\t2019-01-07 21:06:00\t2019-01-07\t2019\t13\tformula:T+1\r\n"
              u"2019004\t尾数\t2019-01-07 21:07:00\t2019-01-07\t2019\t02 12 22 32 42\tprev-tail\r\n");

    auto other = f.run("lock", {"--name", "公式", "--now", "2019-01-07 22:00:00"}, {"prev-tail"});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_NE(other.err.find("方法“公式”的第 2019004 期已经锁定了别的号码（13）"), std::string::npos) << other.err;
    auto record = f.run("record", {"--name", "公式"});
    ASSERT_EQ(record.exitCode, 0) << record.err;
    EXPECT_EQ(record.out.substr(0, record.out.find("\n\n")), "期数\t锁定时间\t杀码数\t特码\t结果\n"
                                                             "2019004\t2019-01-07 21:06:00\t1\t-\t-");
}

// Four methods on the fixture's draws (specials 15 25 25 35 36 49 12 from
// 2018148): 好 kept its special four times out of four with 22 Numbers
// left, 差 struck it in six draws out of six with 44 left, 平 missed once,
// 未开 has no drawn record.
TEST(KillRecordCli, MethodsSideBySide)
{
    LockFiles f;
    auto struck = [](std::initializer_list<int> numbers, int from = 0, int to = -1) {
        NumberSet set;
        for (int n : numbers)
            set.insert(n);
        for (int n = from; n <= to; ++n)
            set.insert(n);
        return toUtf8(set.text());
    };
    auto line = [](const char* issue, const char* method, const char* locked, const std::string& numbers) {
        return std::string(issue) + "\t" + method + "\t" + locked + "\t2019-01-01\t2019\t" + numbers + "\tkill:x\r\n";
    };
    std::string text = "期数\t方法\t锁定时间\t开奖日期\t年份\t杀码\t步骤\r\n";
    text += line("2018151", "好", "2018-12-28 12:00:00", struck({}, 1, 27));
    text += line("2019001", "好", "2018-12-20 12:00:00", struck({}, 1, 27)); // the first lock
    text += line("2019002", "好", "2019-01-02 12:00:00", struck({}, 1, 27));
    text += line("2019003", "好", "2019-01-04 12:00:00", struck({}, 13, 39));
    const char* specials[][2] = {{"2018149", "25"}, {"2018150", "25"}, {"2018151", "35"},
                                 {"2019001", "36"}, {"2019002", "49"}, {"2019003", "12"}};
    for (const auto& [issue, special] : specials)
        text += line(issue, "差", "2018-12-24 12:00:00", struck({1, 2, 3, 4, std::atoi(special)}));
    text += line("2019003", "平", "2019-01-04 12:00:00", "02 12 22 32 42");
    text += line("2019004", "未开", "2019-01-06 12:00:00", "01");
    test::writeBytes(f.record, toGbk(fromUtf8(text)));

    // 好: (22/49)^4 = 0.0406 alone, 1 - (1 - 0.0406)^3 = 0.1170 as the best
    // of three; 差 and 平 tie at 1 and go by name.
    const std::string expected = "方法\t已开奖\t正确\t正确率\t基准\t机会\t结论\t首次锁定\n"
                                 "好\t4\t4\t100.00%\t44.90%\t0.0406\t好于随机杀码\t2018-12-20\n"
                                 "差\t6\t0\t0.00%\t89.80%\t1.0000\t差于随机杀码\t2018-12-24\n"
                                 "平\t1\t0\t0.00%\t89.80%\t1.0000\t与随机杀码没有明显差别\t2019-01-04\n"
                                 "未开\t0\t0\t-\t-\t-\t-\t2019-01-06\n"
                                 "\n"
                                 "方法数\t3\n"
                                 "最好\t好\n"
                                 "校正机会\t0.1170\n"
                                 "结论\t与随机杀码没有明显差别\n";
    auto methods = f.run("methods", {});
    ASSERT_EQ(methods.exitCode, 0) << methods.err;
    EXPECT_EQ(methods.out, expected);
    auto fromStdin = runCli({"history", "methods", f.history, "-"}, test::readBytes(f.record));
    EXPECT_EQ(fromStdin.out, expected);

    // history record takes one method; without --name that is 默认, which
    // this record lacks.
    auto noDefault = f.run("record", {});
    EXPECT_EQ(noDefault.exitCode, 1);
    EXPECT_EQ(noDefault.err, "numpick-cli: 杀码记录里没有方法“默认”的记录；有：好、差、平、未开。\n");
    auto bad = f.run("record", {"--name", "差"});
    ASSERT_EQ(bad.exitCode, 0) << bad.err;
    EXPECT_NE(bad.out.find("\n已开奖\t6\n正确\t0\n"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("\n结论\t差于随机杀码\n"), std::string::npos) << bad.out;

    // Nothing locked yet: the four lines say so.
    test::writeBytes(f.record, "");
    EXPECT_EQ(f.run("methods", {}).out, "方法\t已开奖\t正确\t正确率\t基准\t机会\t结论\t首次锁定\n"
                                        "\n"
                                        "方法数\t0\n"
                                        "最好\t-\n"
                                        "校正机会\t-\n"
                                        "结论\t-\n");
}

TEST(KillRecordCli, UsageErrorsAndFailures)
{
    LockFiles f;
    struct Case {
        std::string command;
        std::vector<std::string> options, steps;
        int exitCode;
        const char* message; // part of the one line on stderr
    };
    const Case cases[] = {
        {"lock", {"--issue", "201904"}, {"prev-special"}, 2, "--issue"},
        {"lock", {"--date", "2019-02-30"}, {"prev-special"}, 2, "--date"},
        {"lock", {}, {"formula:T+"}, 2, "公式第 3 个字符"},
        {"lock", {"--issue", "2018152"}, {"prev-special"}, 1, "在最新一期 2019003 之前"},
        {"lock", {"--password", "别的"}, {"prev-special"}, 1, "开奖记录文件无法识别"},
        {"record", {"--password", "别的"}, {}, 1, "开奖记录文件无法识别"},
        {"methods", {"--password", "别的"}, {}, 1, "开奖记录文件无法识别"},
        {"lock", {"--name", " "}, {"prev-special"}, 2, "--name: needs a method name"},
        {"lock", {"--name", "a\tb"}, {"prev-special"}, 2, "--name: needs a method name"},
        {"record", {"--name", ""}, {}, 2, "--name: needs a method name"},
    };
    test::writeBytes(f.record, "");
    for (const Case& c : cases) {
        auto r = f.run(c.command, c.options, c.steps);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(test::readBytes(f.record), "");

    auto toStdout = runCli({"history", "lock", f.history, "-", "prev-special"});
    EXPECT_EQ(toStdout.exitCode, 2);
    // One standard input cannot be both files.
    auto bothStdin = runCli({"history", "record", "-", "-"}, test::readBytes(f.record));
    EXPECT_EQ(bothStdin.exitCode, 2);
    EXPECT_EQ(bothStdin.err, "numpick-cli: FILE.Hst and RECORD cannot both be standard input\n");
    EXPECT_EQ(runCli({"history", "methods", "-", "-"}).exitCode, 2);
    std::filesystem::remove(f.record);
    for (const char* command : {"record", "methods"}) {
        auto missing = f.run(command, {});
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_NE(missing.err.find("找不到杀码记录"), std::string::npos) << missing.err;
    }
}
