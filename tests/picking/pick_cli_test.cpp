/*
 * Runs the pick command through runCli and compares its exit code, standard output and error text.
 * The pick() helper puts a fixed time in front of each test's arguments, so whole reports can be
 * compared byte for byte: head(), then the rows or the one-line result, then kStamp. The
 * combination options print plain lines without that frame.
 */
#include "platform/appinfo.h"
#include "platform/text.h"
#include "support/run_cli.h"

#include <gtest/gtest.h>

using numpick::test::runCli;

namespace {

const std::string kNow = "2019-02-05 20:31:07";

std::string head()
{
    return "\r\n墨川选号助理2019\r\n" + numpick::toUtf8(numpick::kSiteLine) + "\r\n\r\n";
}

// Brings its own blank line, so the text before it must end without a line break. The time is that
// of kNow written out again; the two must change together.
const std::string kStamp = "\r\n\r\n【2019-02-05 20:31:07】\r\n";

// The fixed --now comes first, so a test's own --now follows it and must still be checked, as the
// "yesterday" case shows.
numpick::test::RunResult pick(std::vector<std::string> args)
{
    args.insert(args.begin(), {"pick", "--now", kNow});
    return runCli(args);
}

} // namespace

TEST(PickCli, GroupedReportByteForByte)
{
    const std::string byNumber = "猪：01 13 25 37 49 \r\n狗：02 14 26 38 \r\n鸡：03 15 27 39 \r\n猴：04 16 28 40 \r\n"
                                 "羊：05 17 29 41 \r\n马：06 18 30 42 \r\n蛇：07 19 31 43 \r\n龙：08 20 32 44 \r\n"
                                 "兔：09 21 33 45 \r\n虎：10 22 34 46 \r\n牛：11 23 35 47 \r\n鼠：12 24 36 48 ";
    auto r = pick({});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, head() + byNumber + "\r\n\r\n号码数：49码" + kStamp);

    // The copy as the clipboard gets it.
    auto g = runCli({"--encoding", "gbk", "pick", "--now", kNow});
    EXPECT_EQ(g.out, numpick::toGbk(numpick::fromUtf8(r.out)));

    auto z = pick({"--layout", "zodiac", "number:13", "zodiac:12"});
    ASSERT_EQ(z.exitCode, 0) << z.err;
    // rfind(text, 0) == 0 means "starts with". A killed Number leaves three blanks in its row, so
    // 鼠 with its four killed shows twelve. With 13 killed as well, 49 - 5 gives 44.
    EXPECT_EQ(z.out.rfind(head() + "鼠：            \r\n牛：11 23 35 47 \r\n", 0), 0u) << z.out;
    EXPECT_NE(z.out.find("\r\n猪：01    25 37 49 \r\n\r\n号码数：44码" + kStamp), std::string::npos) << z.out;
}

TEST(PickCli, StepsInOrderThenTheNextTick)
{
    struct Case {
        std::vector<std::string> steps;
        std::string line;
    };
    // The count is taken after the last step. For example 3余0 kills 16 and button 3 brings 4 back,
    // so 49 - 12 = 37; "kill:0102" kills 1, 10 and 2, and the click on 10 brings it back, so 47.
    const Case cases[] = {
        {{"tick:小单"}, "号码数：37码"},
        {{"tick:小单", "tick:单", "untick:小单"}, "号码数：36码"},
        {{"tick:3余0", "zodiac:3"}, "号码数：37码"},
        {{"kill:0102", "number:10"}, "号码数：47码"},
        {{"tick:红波", "reset"}, "号码数：49码"},
        {{"kill+:05 06", "kill+:07", "keep+:06"}, "号码数：47码"},
        {{"show:18 30"}, "号码数：2码"},
        {{"keep:"}, "号码数：0码"},
    };
    for (const Case& c : cases) {
        auto r = pick(c.steps);
        ASSERT_EQ(r.exitCode, 0) << c.steps[0] << ": " << r.err;
        EXPECT_NE(r.out.find("\r\n\r\n" + c.line + kStamp), std::string::npos) << c.steps[0] << "\n" << r.out;
    }
}

TEST(PickCli, OnlyNumbersForm)
{
    struct Case {
        std::vector<std::string> steps;
        std::string line;
    };
    // The list is in ascending order whatever the layout or the order typed, and the count is in
    // full-width digits. With nothing remaining, the list and its space drop out.
    const Case cases[] = {
        {{"--only-numbers", "keep:05 49"}, "挑码结果：05 49 (共２码)"},
        {{"--only-numbers", "--layout", "zodiac", "keep:４９，０５"}, "挑码结果：05 49 (共２码)"},
        {{"--only-numbers", "keep:"}, "挑码结果：(共０码)"},
    };
    for (const Case& c : cases) {
        auto r = pick(c.steps);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, head() + c.line + kStamp);
    }
}

TEST(PickCli, CatalogueYear)
{
    auto r = pick({"--year", "2020"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // With the 2020 tables 鼠 takes the row of 01 and 猪 moves on to 02.
    EXPECT_EQ(r.out.rfind(head() + "鼠：01 13 25 37 49 \r\n猪：02 14 26 38 \r\n", 0), 0u) << r.out;
}

TEST(PickCli, UnknownKeysAndStepsAreUsageErrors)
{
    struct Case {
        std::vector<std::string> args;
        std::string named;
    };
    const Case cases[] = {
        {{"tick:肖01"}, "肖01"},
        {{"tick:小单", "untick:大大"}, "大大"},
        {{"zodiac:13"}, "13"},
        {{"number:0"}, "number:0"},
        {{"frobnicate"}, "frobnicate"},
        {{"--layout", "diagonal"}, "diagonal"},
        {{"--now", "yesterday"}, "yesterday"},
        {{"--year", "99"}, "--year"},
        {{"--bogus"}, "--bogus"},
    };
    // A bad later step must also suppress the report, as with 大大 after a valid 小单: the error text
    // names the culprit and standard output stays empty.
    for (const Case& c : cases) {
        auto r = pick(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.named;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << c.named;
    }
}

TEST(PickCli, CombinationsOfTheRemainingNumbers)
{
    // keep:TEXT leaves 01 02 03 05 25 26.
    auto r = pick({"keep:01 02 03 05 25 26", "--combinations", "3", "--odd", "2", "--big=1", "--max-run", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each line has two odd Numbers, one from 25 up and no two neighbours. With 26 the others are
    // two of 1, 3, 5, which gives three lines; with 25 they are 02 and one odd Number, and only 05
    // is not next to 02.
    EXPECT_EQ(r.out, "01 03 26\n01 05 26\n02 05 25\n03 05 26\n共4注\n");

    r = pick({"--combinations", "6", "--count-only"});
    EXPECT_EQ(r.out, "共13983816注\n");
    // Both ends of the range count. Three small pairs reach 29 to 31 with 25 and three with 26, so
    // 6 in all.
    r = pick({"keep:01 02 03 05 25 26", "--combinations", "3", "--sum", "29-31", "--count-only"});
    EXPECT_EQ(r.out, "共6注\n");
    // Fewer remaining Numbers than K.
    EXPECT_EQ(pick({"keep:01", "--combinations", "2"}).out, "共0注\n");
}

TEST(PickCli, CombinationOptionsAreChecked)
{
    // The last two cases are refused because they come without --combinations.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--combinations", "1"},
             {"--combinations", "7"},
             {"--combinations", "3", "--sum", "90-80"},
             {"--combinations", "3", "--odd", "7"},
             {"--combinations", "3", "--big", "a-b"},
             {"--combinations", "3", "--max-run", "0"},
             {"--sum", "10-90"},
             {"--count-only"},
         }) {
        auto r = pick(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << args.back();
        EXPECT_TRUE(r.out.empty());
    }
}
