// numpick-cli's lotteries: the listing, and --lottery choosing the folder
// and section that give a command its defaults.
#include "history/drawentry.h"
#include "platform/text.h"
#include "support/history_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace numpick {
namespace {

namespace fs = std::filesystem;
using test::Draw;

struct TwoLotteries {
    test::HistoryDir dir{std::vector<Draw>{{"2019015", "20190202", "06 17 24 36 47 49", "32", u"兔", u"火"}}};
    fs::path macau = dir.path() / "彩种" / "新澳门";
    TwoLotteries()
    {
        test::writeBytes(
            dir / "NumPick.ini",
            toGbk(u"[彩种]\r\n列表=香港|新澳门|快乐8\r\n当前=新澳门\r\n[彩种:新澳门]\r\n密码=澳门的密码\r\n"));
        fs::create_directories(macau);
        test::writeHistoryFile(macau / "开奖记录.Hst",
                               std::vector<Draw>{{"2019036", "20190205", "01 02 03 04 05 06", "07", u"猪", u"木"}},
                               false, toGbk(u"澳门的密码"));
        test::writeBytes(macau / "赔率.ini", toGbk(u"[赔率]\r\n特码=48\r\n"));
    }
};

TEST(LotteriesCli, ListsEachLotteryWithItsFolderAndNewestDraw)
{
    TwoLotteries t;
    // 快乐8 has no draws yet.
    auto r = t.dir.cli({"lotteries"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "名称\t目录\t最新一期\t开奖日期\n"
                     "香港\t.\t2019015\t20190202\n"
                     "新澳门\t彩种/新澳门\t2019036\t20190205\n"
                     "快乐8\t彩种/快乐8\t-\t-\n");
    // A history that does not read with its password is listed without
    // draws, and said.
    test::writeBytes(t.dir / "NumPick.ini", toGbk(u"[彩种]\r\n列表=香港|新澳门\r\n"));
    r = t.dir.cli({"lotteries"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "名称\t目录\t最新一期\t开奖日期\n香港\t.\t2019015\t20190202\n新澳门\t彩种/新澳门\t-\t-\n");
    EXPECT_NE(r.err.find("彩种“新澳门”："), std::string::npos) << r.err;
}

TEST(LotteriesCli, AnOldProgramDirectoryIsOneLottery)
{
    test::HistoryDir dir{std::vector<Draw>{{"2019015", "20190202", "06 17 24 36 47 49", "32", u"兔", u"火"}}};
    const auto r = dir.cli({"lotteries"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "名称\t目录\t最新一期\t开奖日期\n香港\t.\t2019015\t20190202\n");
    EXPECT_FALSE(fs::exists(dir / "NumPick.ini"));
}

TEST(LotteriesCli, TheLotteryOptionPicksTheFolderAndSection)
{
    TwoLotteries t;
    const std::string macauFile = (t.macau / "开奖记录.Hst").string();
    // Without it the defaults are the first lottery's, whichever is in
    // force in the program.
    auto r = t.dir.history({"show", macauFile});
    EXPECT_EQ(r.exitCode, 1);
    r = t.dir.history({"show", "--lottery", "新澳门", macauFile});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find('\t', r.out.find('\t') + 1)), "1\t2019036");
    r = t.dir.cli({"--lottery", "新澳门", "bets", "odds"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("特码\t中\t1/49\t2.0408%\t48\t97.96%"), std::string::npos);
    r = t.dir.cli({"bets", "odds"});
    EXPECT_NE(r.out.find("特码\t中\t1/49\t2.0408%\t-\t-"), std::string::npos);

    r = t.dir.cli({"--lottery", "澳门", "bets", "odds"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, "numpick-cli: 没有名为“澳门”的彩种（有：香港、新澳门、快乐8）\n");
    EXPECT_TRUE(r.out.empty());
}

} // namespace
} // namespace numpick
